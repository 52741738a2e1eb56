#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/motion/animator/AnimatorController.h"
#include "platform/motion/clips/BoundClip.h"

namespace miravo {

struct AnimatorStateInfo {
  /// Good until the animator gets another controller.
  std::string_view name;
  /// 1 at the clip's end, and counting on from there. A state of no length is at its end at once.
  float normalizedTime = 1;
  float length = 0;
};

/// Where one animator stands in one controller. It is an object of its own so that it lasts through
/// an update in which a clip's event gives the animator another controller.
class AnimatorRun : public Object {
 public:
  explicit AnimatorRun(Ref<AnimatorController> controller);

  const Ref<AnimatorController>& Controller() const { return _controller; }

  void SetParameter(size_t index, float value) { _parameters[index] = {value, ++_lastStamp}; }
  /// False when no layer has the state.
  bool Play(std::string_view state, float normalizedTime);
  void Rewind();
  AnimatorStateInfo CurrentState(size_t layer) const;

  void Advance(SceneObject& root, float seconds);

 private:
  using Transition = AnimatorController::Transition;

  struct Parameter {
    float value = 0;
    /// Tells which of two triggers was set later.
    uint64_t stamp = 0;
  };

  struct Layer {
    const AnimatorController::Layer* graph;
    /// One for each state, from the first update on.
    std::vector<BoundClip> clips{};

    size_t state = 0;
    double time = 0;
    /// The events up to this time have been raised.
    double heardTime = BoundClip::kNotBegun;
    /// A state that has just been entered shows its first pose before any time passes.
    bool isFresh = true;
    float fade = 0;
    float fadedTime = 0;
    /// Triggers up to this stamp are used up.
    uint64_t takenStamp = 0;

    const AnimatorController::State& State() const { return graph->states[state]; }
    float NormalizedTime() const;
    void Enter(size_t next, double startTime);
  };

  bool Allows(const Transition& transition, const Layer& layer) const;
  /// Null when the layer stays in its state.
  const Transition* DueTransition(const Layer& layer) const;
  void FollowTransition(Layer& layer) const;
  void Sample(Layer& layer, float seconds) const;

  Ref<AnimatorController> _controller;
  std::vector<Parameter> _parameters;
  uint64_t _lastStamp = 0;
  ClipPose _pose;
  std::vector<Layer> _layers;
};

}  // namespace miravo
