#pragma once

namespace miravo {

/// For a component that keeps in step with a timeline, such as one that drives particles or a
/// video. A control track finds it on its object or below.
class ITimeControl {
 public:
  virtual ~ITimeControl() = default;

  /// The timeline's time has entered the track.
  virtual void OnControlTimeStart() {}
  /// In every update inside the track, with the seconds since its start. They go back when the
  /// timeline loops or is rewound.
  virtual void SetTime(double seconds) = 0;
  /// The time has left the track, or the timeline has stopped.
  virtual void OnControlTimeStop() {}
};

}  // namespace miravo
