/*
 * Moves a time through a clip in either direction and writes the pose it gives. The public calls
 * only set the direction, where 0 means standing still, and request a pose; `Advance` does the
 * moving and binds the clip when it first needs it.
 */
#include "platform/motion/tweens/TweenAnimation.h"

#include <cmath>

#include "platform/scene/templates/Wiring.h"

namespace miravo {

void TweenAnimation::Restart() {
  _time = 0;
  _heardTime = BoundClip::kNotBegun;
  PlayForward();
}

void TweenAnimation::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("clip", _clip);
  fields("delay", _delay);
  fields("autoPlay", _autoPlay);
}

void TweenAnimation::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("PlayForward", this, &TweenAnimation::PlayForward);
  methods("PlayBackwards", this, &TweenAnimation::PlayBackwards);
  methods("Restart", this, &TweenAnimation::Restart);
}

void TweenAnimation::OnWake() {
  if (_autoPlay && !IsPlaying()) PlayForward();
}

void TweenAnimation::Advance(float seconds) {
  if (!IsPlaying() || !_clip) return;
  if (!_bound) _bound.emplace(_clip, Owner(), _pose);

  const AnimationClip& clip = _bound->Clip();
  _time += seconds * static_cast<float>(_direction);
  if (_direction < 0 && _time <= _delay) {
    // The way back skips the delay, and the next run forwards has it in full again.
    _time = 0;
    _direction = 0;
  } else if (_direction > 0 && _time >= _delay + clip.Length() && !clip.IsLooping()) {
    _time = _delay + clip.Length();
    _direction = 0;
  }

  const double clipTime = _time - _delay;
  // The clip time is negative during the delay: with a delay of 1 and a time of 0.25 it is -0.75,
  // and the pose at 0 is held.
  _bound->Sample(std::max(clipTime, 0.0));
  // Stored before the pose and the events go out, so that a `Restart` made from them is not
  // overwritten.
  const double heard = std::exchange(_heardTime, clipTime);
  _pose.Apply();
  _bound->RaiseEvents(heard, clipTime);
}

void TweenAnimation::SetDirection(int direction) {
  if (direction < 0 && !IsActiveAndEnabled()) _time = 0;
  // The way back from a loop is that of its current round.
  if (direction < 0 && _clip && _clip->IsLooping() && _time > _delay) {
    // With a delay of 1, a length of 2 and a time of 6.5, this gives 1 + 1.5 = 2.5.
    _time = _delay + std::fmod(_time - _delay, _clip->Length());
  }
  _direction = direction;
  RequestPose();
}

}  // namespace miravo
