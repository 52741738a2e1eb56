#pragma once

#include <string>
#include <string_view>

#include "platform/motion/MotionPlayer.h"
#include "platform/motion/animator/AnimatorRun.h"

namespace miravo {

/// Plays the states of a controller on its own object and those below it. A field that the current
/// states do not animate keeps the value it has.
///
/// Parameters act with the next update. A trigger waits until a transition takes it or a later one.
/// Disabling returns to the first states and forgets the triggers; the other parameters stay.
/// A disabled animator changes no state, so whoever waits for one also asks `IsActiveAndEnabled`.
/// A name that the controller does not have is logged as a warning.
class Animator : public MotionPlayer {
 public:
  const Ref<AnimatorController>& Controller() const { return _controller; }
  /// Another controller starts afresh.
  void SetController(Ref<AnimatorController> controller);

  float Speed() const { return _speed; }
  /// 0 holds the time still, while states can still be changed and scrubbed.
  void SetSpeed(float speed) { _speed = speed; }

  void SetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);

  /// Enters the state now, on the first layer that has it.
  void Play(std::string_view state, float normalizedTime = 0);
  /// Without a controller, or such a layer, it has no name and is at its end.
  AnimatorStateInfo CurrentState(size_t layer = 0);

  /// One more update, now. With no time it only acts on the parameters.
  void Update(float seconds);

  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  void OnDisable() override;
  void Advance(float seconds) override { Update(seconds); }

 private:
  /// Empty without a controller.
  Ref<AnimatorRun> CurrentRun();
  void SetParameter(std::string_view name, AnimatorController::ParameterKind kind, float value);
  void WarnOfUnknown(std::string_view what, std::string_view name) const;

  // What files can call.
  void SetTriggerNamed(const std::string& name) { SetTrigger(name); }
  void PlayNamed(const std::string& state) { Play(state); }

  Ref<AnimatorController> _controller;
  float _speed = 1;
  Ref<AnimatorRun> _run;
};

}  // namespace miravo
