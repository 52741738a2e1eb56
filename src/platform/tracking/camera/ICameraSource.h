#pragma once

#include <string>

#include "platform/device/CameraFrames.h"
#include "platform/tracking/camera/CameraFrame.h"

namespace miravo::tracking {

/// Something that takes pictures: a picture or video file, a video device, a rendered park.
///
/// Whoever creates a source owns it, and stops it before destroying it. Between `Start` and
/// `Stop` it puts its frames into the mailbox on any thread of its own; the mailbox keeps only the
/// newest. A source that can no longer deliver (the device went away, the file ended and does not
/// loop) simply stops putting frames in; the tracker sees that as a frozen picture.
class ICameraSource {
 public:
  virtual ~ICameraSource() = default;

  /// Returns at once. `frames` must outlive the source's running. Calling it twice without `Stop`
  /// throws `InvalidOperationError`.
  virtual void Start(CameraFrames& frames) = 0;
  /// Returns once no further frame will be put in. Safe to call when not started.
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
  /// What the source reads from, for messages: a file's path, a device's name.
  virtual std::string Description() const = 0;
};

}  // namespace miravo::tracking
