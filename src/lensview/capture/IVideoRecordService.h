#pragma once

#include <string>

#include "platform/core/tasks/Event.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

/// Records the AR view, with the watermark and without the screen's buttons, into a movie file.
/// A recording stops by the caller, at the configured longest duration, when the app pauses, or
/// when its file fails.
class IVideoRecordService {
 public:
  virtual ~IVideoRecordService() = default;

  virtual bool IsRecording() const = 0;
  /// Seconds of the current recording, or of the last one until the next starts.
  virtual float CurrentRecordingTime() const = 0;
  /// The absolute path of the last recording's file; empty until a recording has stopped, and once
  /// its file is lost. The file is whole once `IsMediaComplete` holds.
  virtual const std::string& MediaPath() const = 0;
  /// Whether the last stopped recording's file has been written whole. Whoever arrives after
  /// `OnSaveRecordingComplete` reads this instead.
  virtual bool IsMediaComplete() const = 0;

  /// Does nothing while a recording runs or starts. While the last recording's file is still being
  /// written, the new recording begins once it is done.
  virtual Task<> StartRecording() = 0;
  /// Switches the torch off, and stops the recording if there is one.
  virtual void StopRecording() = 0;
  /// The share of the longest duration used so far, finite even when no longest duration is set.
  virtual float GetRecordingTimeRatio() const = 0;

  Event<> OnStartRecording;
  /// `MediaPath` holds the new path once the handlers have returned.
  Event<> OnStopRecording;
  /// The last recording's file is whole.
  Event<> OnSaveRecordingComplete;
  /// The last recording's file could not be written; nothing is left of it. A recording whose file
  /// fails while it runs has stopped first, with `OnStopRecording`.
  Event<> OnRecordingFailed;
};

}  // namespace miravo
