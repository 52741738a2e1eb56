#pragma once

#include "platform/core/json/Fields.h"
#include "platform/device/CameraFrames.h"
#include "platform/render/pictures/Bitmap.h"
#include "platform/tracking/camera/CameraImage.h"

namespace miravo::tracking {

/// The pinhole model of a camera, in pixels of a picture of `width` × `height`, from its top left
/// corner with x right and y down.
struct Intrinsics {
  double fx = 0;
  double fy = 0;
  double cx = 0;
  double cy = 0;
  int width = 0;
  int height = 0;

  bool IsValid() const { return fx > 0 && fy > 0 && width > 0 && height > 0; }
  /// The same camera seen through a picture resized to `newWidth` × `newHeight`.
  Intrinsics ScaledTo(int newWidth, int newHeight) const;

  bool operator==(const Intrinsics&) const = default;
  MIRAVO_FIELDS(fx, fy, cx, cy, width, height)
};

/// One picture from a camera, with what the tracker needs to know about it.
struct CameraFrame {
  CameraImage image;
  Intrinsics intrinsics;
  /// The camera's own clock, in seconds.
  double timestamp = 0;
};

/// A frame of the phone's camera as a texture takes it: rows from the top down, as a `Bitmap`'s.
PixelView PixelsOf(const miravo::CameraFrame& frame);

/// The phone's camera mailbox carries grey, RGB and RGBA; NV21 and RGB565 are converted to RGB on
/// the way in.
miravo::CameraFrame ToDeviceFrame(const CameraFrame& frame);
/// Throws `ArgumentOutOfRangeError` when the device frame's pixels do not fill its size.
CameraFrame FromDeviceFrame(const miravo::CameraFrame& frame);

}  // namespace miravo::tracking
