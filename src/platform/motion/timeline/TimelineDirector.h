#pragma once

#include "platform/motion/MotionPlayer.h"
#include "platform/motion/timeline/BoundTimeline.h"

namespace miravo {

/// What a director does at its timeline's end.
enum class TimelineWrap {
  /// Stops.
  None,
  /// Plays on, with the time standing at the end.
  Hold,
  Loop,
};

/// Plays a timeline on its own object and those below it. Disabling stops it.
class TimelineDirector : public MotionPlayer {
 public:
  Ref<Timeline> timeline;
  TimelineWrap wrapMode = TimelineWrap::None;
  /// Plays each time that it is enabled.
  bool playOnAwake = true;

  /// In seconds.
  double Time() const { return _time; }
  /// Jumps, past any events on the way.
  void SetTime(double seconds);
  double Duration() const { return timeline ? timeline->Duration() : 0; }
  bool IsPlaying() const { return _isPlaying; }

  /// From the current time. A director that is playing just goes on.
  void Play();
  /// Returns the time to 0, and leaves the objects as they are.
  void Stop();

  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Advance(float seconds) override;

 private:
  Ref<BoundTimeline> _bound;
  double _time = 0;
  bool _isPlaying = false;
  /// The time was just set, and is shown as it is before it moves on.
  bool _isFresh = true;
};

}  // namespace miravo
