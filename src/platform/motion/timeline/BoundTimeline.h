#pragma once

#include <optional>
#include <vector>

#include "platform/motion/clips/BoundClip.h"
#include "platform/motion/timeline/ITimeControl.h"
#include "platform/motion/timeline/Timeline.h"

namespace miravo {

/// A timeline whose paths have been looked up below one object. A track that finds nothing is
/// logged and left out.
class BoundTimeline : public Object {
 public:
  BoundTimeline(Ref<Timeline> timeline, SceneObject& root);

  const Ref<Timeline>& Source() const { return _timeline; }

  /// Makes everything as it is at `time`.
  void Show(double time);
  /// Makes the clips' calls that lie after `from`, up to and including `to`.
  void RaiseEvents(double from, double to) const;
  /// Ends the control tracks that are under way.
  void StopControls();

 private:
  struct Track {
    const Timeline::Track* source;
    std::optional<BoundClip> clip{};
    /// Null for a clip, and for an object that the director could not outlive.
    ClipPose::Property* activity = nullptr;
    std::vector<Ref<ITimeControl>> controls{};
    bool isControlling = false;

    bool Covers(double time) const { return source->start <= time && time < source->end; }
    double LocalTime(double time) const { return std::min(time, source->end) - source->start; }
    void SetControlling(bool isInside);
  };

  Ref<Timeline> _timeline;
  ClipPose _pose;
  std::vector<Track> _tracks;
};

}  // namespace miravo
