#pragma once

#include <optional>

#include "platform/motion/MotionPlayer.h"
#include "platform/motion/clips/BoundClip.h"

namespace miravo {

/// One small motion that a template sets up, and that can be run either way. It writes its fields
/// only while it moves, and stands still while it is disabled.
class TweenAnimation : public MotionPlayer {
 public:
  /// Both go on from where it is. One that is sent back while it is disabled is back at once.
  void PlayForward() { SetDirection(1); }
  void PlayBackwards() { SetDirection(-1); }
  /// Forwards from the beginning, with the delay.
  void Restart();

  bool IsPlaying() const { return _direction != 0; }

  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  void OnWake() override;
  void Advance(float seconds) override;

 private:
  void SetDirection(int direction);

  Ref<AnimationClip> _clip;
  /// Seconds for which the first pose is held.
  float _delay = 0;
  bool _autoPlay = true;

  ClipPose _pose;
  std::optional<BoundClip> _bound;
  /// Since the delay began.
  double _time = 0;
  double _heardTime = BoundClip::kNotBegun;
  int _direction = 0;
};

}  // namespace miravo
