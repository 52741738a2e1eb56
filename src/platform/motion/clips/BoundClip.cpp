/*
 * Ties a clip to the objects below one root, once, so that playing it needs no more lookups.
 * `Sample` only tells the shared pose what is wanted, and nothing shows until the pose is applied.
 * Events go their own way, through `RaiseEvents`, which the player calls with the span of time
 * that has passed.
 */
#include "platform/motion/clips/BoundClip.h"

#include <cmath>

#include "platform/scene/templates/Wiring.h"

namespace miravo {

BoundClip::BoundClip(Ref<AnimationClip> clip, SceneObject& root, ClipPose& pose)
    : _clip(std::move(clip)) {
  for (const ClipTrack& track : _clip->Tracks()) {
    if (ClipPose::Property* const property = pose.Find(root, track)) {
      // Both pointers last: `_clip` keeps its tracks alive, and the pose's deque does not move its
      // properties as it grows.
      _tracks.push_back({&track, property});
    } else {
      Log::Error(Format("{0}: '{1}' has no such object or component", track.place, root.Path()));
    }
  }
  for (const ClipEvent& event : _clip->Events()) LogFailureOf([&] { BindEvent(event, root); });
}

void BoundClip::BindEvent(const ClipEvent& event, SceneObject& root) {
  const JsonOptions options{.source = Format("{0}: event {1}", _clip->Place(), event.method)};
  if (const auto object = root.Find(event.target)) {
    for (const auto& component : object->Components()) {
      if (const auto method = MethodList::Find(*component, event.method)) {
        return _calls.push_back({event.time, method->bind(JsonReader(event.argument, options))});
      }
    }
  }
  Log::Error(Format("{0}: nothing at '{1}' of '{2}' has this method", options.source, event.target,
                    root.Path()));
}

void BoundClip::BeginFade() {
  for (Track& track : _tracks) track.fadeFrom = track.property->Value();
}

void BoundClip::Sample(double time, float weight) const {
  const double length = _clip->Length();
  // At 5 s, a looping clip of 2 s is at 5 - 2 * 2 = 1. `IsLooping` is false for a length of 0, so
  // this never divides by it.
  const auto within = static_cast<float>(
      _clip->IsLooping() ? time - std::floor(time / length) * length : std::min(time, length));
  for (const auto& [keys, property, fadeFrom] : _tracks) {
    if (keys->switched.empty()) {
      property->Want(Mix(fadeFrom, keys->curve.Evaluate(within), weight), keys->part);
    } else {
      // Stored values cannot be blended, so they switch at once, whatever the weight.
      property->Want(keys->switched[keys->curve.IndexAt(within)]);
    }
  }
}

void BoundClip::RaiseEvents(double from, double to) const {
  // However many loops have passed, only the last two are heard.
  const double length = _clip->Length();
  const double lastLoop = _clip->IsLooping() ? std::floor(to / length) : 0;
  for (const double loop : {lastLoop - 1, lastLoop}) {
    for (const Call& call : _calls) {
      const double due = loop * length + call.time;
      // `from` is left out and `to` is included, so spans that follow on from each other call an
      // event on their border once. The check on `loop` drops the loop before the first.
      if (loop >= 0 && from < due && due <= to) LogFailureOf(call.make);
    }
  }
}

}  // namespace miravo
