/*
 * Moves the time of a timeline on, wraps or stops it at the end, and has the bound timeline show
 * the result and raise the events passed. `Play` and `SetTime` only change the state and request a
 * pose; the work is done in `Advance`.
 */
#include "platform/motion/timeline/TimelineDirector.h"

#include <cmath>

#include "platform/scene/templates/Wiring.h"

namespace miravo {

void TimelineDirector::SetTime(double seconds) {
  _time = std::clamp(seconds, 0.0, Duration());
  _isFresh = true;
  RequestPose();
}

void TimelineDirector::Play() {
  _isPlaying = true;
  RequestPose();
}

void TimelineDirector::Stop() {
  _isPlaying = false;
  SetTime(0);
  if (_bound) _bound->StopControls();
}

void TimelineDirector::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("timeline", timeline);
  fields("wrapMode", wrapMode);
  fields("playOnAwake", playOnAwake);
}

void TimelineDirector::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("Play", this, &TimelineDirector::Play);
  methods("Stop", this, &TimelineDirector::Stop);
}

void TimelineDirector::OnEnable() {
  MotionPlayer::OnEnable();
  if (playOnAwake) Play();
}

void TimelineDirector::OnDisable() {
  MotionPlayer::OnDisable();
  Stop();
}

void TimelineDirector::Advance(float seconds) {
  if (!_isPlaying || !timeline) return;
  if (!_bound || _bound->Source() != timeline) _bound = Make<BoundTimeline>(timeline, Owner());

  const bool isFresh = std::exchange(_isFresh, false);
  const double duration = Duration();
  // The range of `RaiseEvents` leaves out its lower end, so with plain `_time` the events at
  // exactly the time just set would be missed.
  const double heard = isFresh ? _time + BoundClip::kNotBegun : _time;
  // The cap allows one wrap per update. With a duration of 2, a time of 1.5 and a step of 1, this
  // is 2.5: events are raised up to 2, then in the new round up to 0.5.
  const double reached = std::min(_time + (isFresh ? 0 : seconds), 2 * duration);
  const bool isOver = reached >= duration;
  const bool loops = isOver && wrapMode == TimelineWrap::Loop;
  _time = loops ? std::fmod(reached, duration) : std::min(reached, duration);

  // Hooks and events may set the time or the timeline.
  const Ref<BoundTimeline> bound = _bound;
  const double shown = _time;
  bound->Show(shown);
  bound->RaiseEvents(heard, std::min(reached, duration));
  if (loops) bound->RaiseEvents(BoundClip::kNotBegun, shown);
  // A hook or event that set the time has made it fresh again, and so keeps the director from
  // stopping at the end.
  if (!_isPlaying || (isOver && wrapMode == TimelineWrap::None && !_isFresh)) Stop();
}

}  // namespace miravo
