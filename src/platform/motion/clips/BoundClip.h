#pragma once

#include <vector>

#include "platform/core/tasks/Callback.h"
#include "platform/motion/clips/ClipPose.h"

namespace miravo {

/// A clip whose paths have been looked up below one object. A track or event that finds nothing is
/// logged and left out, and one whose target is destroyed later does nothing.
///
/// Times are seconds since the clip began, and run on past its end or through its loops.
class BoundClip {
 public:
  /// The time before the beginning, for events at 0 to lie after.
  static constexpr double kNotBegun = -1e-9;

  /// `pose` must outlive it.
  BoundClip(Ref<AnimationClip> clip, SceneObject& root, ClipPose& pose);

  const AnimationClip& Clip() const { return *_clip; }

  /// Notes the fields' present values for `Sample` to blend from.
  void BeginFade();
  /// Tells the pose what the clip wants; a `weight` below 1 goes only that far towards it.
  void Sample(double time, float weight = 1) const;
  /// Makes the calls that lie after `from`, up to and including `to`. Errors are logged.
  void RaiseEvents(double from, double to) const;

 private:
  struct Track {
    const ClipTrack* keys;
    ClipPose::Property* property;
    Vec4 fadeFrom{0};
  };

  struct Call {
    float time;
    Callback<void()> make;
  };

  void BindEvent(const ClipEvent& event, SceneObject& root);

  Ref<AnimationClip> _clip;
  std::vector<Track> _tracks;
  std::vector<Call> _calls;
};

}  // namespace miravo
