/*
 * Plays the layers of a controller on an object. `Advance` lets each layer follow at most one
 * transition and then sample its current clip into the shared `_pose`, which is applied once
 * before any events are raised. A state that was just entered is fresh: it is first shown at its
 * start time, and only then does its clock run. Triggers are compared by stamp, so none has to be
 * reset when it is taken.
 */
#include "platform/motion/animator/AnimatorRun.h"

namespace miravo {

float AnimatorRun::Layer::NormalizedTime() const {
  const float length = State().clip->Length();
  // The time is not wrapped, so 3 seconds into a clip of 2 gives 1.5. A clip without length counts
  // as ended, which also keeps the division from 0.
  return length > 0 ? static_cast<float>(time / length) : 1;
}

void AnimatorRun::Layer::Enter(size_t next, double startTime) {
  state = next;
  time = startTime;
  heardTime = startTime + BoundClip::kNotBegun;
  isFresh = true;
  fade = fadedTime = 0;
}

AnimatorRun::AnimatorRun(Ref<AnimatorController> controller) : _controller(std::move(controller)) {
  for (const auto& parameter : _controller->Parameters()) {
    _parameters.push_back({parameter.initial});
  }
  // The layers point into the controller, which `_controller` keeps alive.
  for (const auto& graph : _controller->Layers()) _layers.push_back({&graph});
}

bool AnimatorRun::Play(std::string_view state, float normalizedTime) {
  for (Layer& layer : _layers) {
    if (const auto index = layer.graph->FindState(state)) {
      layer.Enter(*index, normalizedTime * layer.graph->states[*index].clip->Length());
      return true;
    }
  }
  return false;
}

void AnimatorRun::Rewind() {
  for (Layer& layer : _layers) {
    layer.Enter(0, 0);
    // `Allows` refuses stamps that are not above this one, so the triggers set so far are
    // forgotten while the values of the other parameters stay.
    layer.takenStamp = _lastStamp;
  }
}

AnimatorStateInfo AnimatorRun::CurrentState(size_t layer) const {
  if (layer >= _layers.size()) return {};
  const auto& state = _layers[layer].State();
  return {state.name, _layers[layer].NormalizedTime(), state.clip->Length()};
}

void AnimatorRun::Advance(SceneObject& root, float seconds) {
  for (Layer& layer : _layers) {
    // Clips are bound on the first advance, since the root is not known before. As a layer has at
    // least one state, this happens once.
    if (layer.clips.empty()) {
      for (const auto& state : layer.graph->states) {
        layer.clips.emplace_back(state.clip, root, _pose);
      }
    }
    // Transitions come before sampling, so a parameter set since the last update already shows in
    // this one.
    FollowTransition(layer);
    Sample(layer, seconds);
  }
  _pose.Apply();
  for (Layer& layer : _layers) {
    // A hook or an earlier event may have entered a state that has not been shown yet.
    if (layer.isFresh) continue;
    // `heardTime` is moved up before the events are raised. A handler that enters another state
    // sets it anew, and that value must not be overwritten afterwards.
    layer.clips[layer.state].RaiseEvents(std::exchange(layer.heardTime, layer.time), layer.time);
  }
}

bool AnimatorRun::Allows(const Transition& transition, const Layer& layer) const {
  // Only a trigger leads from any state back into the current one.
  const bool leavesState = transition.from ? *transition.from == layer.state
                                           : transition.trigger || transition.to != layer.state;
  if (!leavesState) return false;
  // With `takenStamp` at 4 and triggers stamped 5 and 6, both wait. Taking 5 leaves 6 for the next
  // update, while taking 6 first also drops 5.
  if (transition.trigger && _parameters[*transition.trigger].stamp <= layer.takenStamp) {
    return false;
  }
  if (transition.exitTime && (layer.isFresh || layer.NormalizedTime() < *transition.exitTime)) {
    return false;
  }
  if (!transition.condition) return true;
  const auto [parameter, isAbove, threshold] = *transition.condition;
  const float value = _parameters[parameter].value;
  return isAbove ? value > threshold : value < threshold;
}

const AnimatorRun::Transition* AnimatorRun::DueTransition(const Layer& layer) const {
  const auto stampOf = [this](const Transition& way) { return _parameters[*way.trigger].stamp; };
  const Transition* due = nullptr;
  for (const Transition& transition : layer.graph->transitions) {
    if (!Allows(transition, layer)) continue;
    // Triggers take their turns, since somebody may be waiting for the state of each.
    if (!due || (due->trigger && transition.trigger && stampOf(transition) < stampOf(*due))) {
      due = &transition;
    }
  }
  return due;
}

void AnimatorRun::FollowTransition(Layer& layer) const {
  const Transition* const transition = DueTransition(layer);
  if (!transition) return;
  if (transition->trigger) layer.takenStamp = _parameters[*transition->trigger].stamp;
  // There is nothing to fade from before the state that is left has been shown.
  const float fade = layer.isFresh ? 0 : transition->fade;
  layer.Enter(transition->to, 0);
  layer.fade = fade;
  layer.clips[layer.state].BeginFade();
  // One clip that follows another carries its motion on, with no frame of standing still.
  layer.isFresh = !transition->exitTime;
}

void AnimatorRun::Sample(Layer& layer, float seconds) const {
  const auto& state = layer.State();
  // A state played from the middle of a clip of 2 seconds is thus shown at exactly 1 second,
  // whatever the frame took.
  if (!std::exchange(layer.isFresh, false)) {
    layer.time += seconds * state.speed;
    layer.fadedTime += seconds;
  }
  if (state.timeParameter) {
    // The parameter replaces the clock: 0.25 on a clip of 2 seconds shows 0.5 seconds. The fade
    // still runs by the clock.
    layer.time = _parameters[*state.timeParameter].value * state.clip->Length();
  }
  // A fade of 0.2 that has run for 0.05 gives 0.25. Without a fade the comparison fails at once,
  // so the weight is 1 and nothing is divided by 0.
  const float weight = layer.fadedTime < layer.fade ? layer.fadedTime / layer.fade : 1;
  layer.clips[layer.state].Sample(layer.time, weight);
}

}  // namespace miravo
