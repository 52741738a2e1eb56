#pragma once

#include <memory>

#include "ar/frames/ICameraData.h"

namespace miravo {

namespace tracking {
class CameraImage;
}

/// Views of a tracking camera image's own pixel buffer, made without copying it.
class ArEngineUnsafeUtilities {
 public:
  /// For an image in grey, RGB565, RGB888 or RGBA8888 with a non-empty buffer: one element per
  /// pixel that the buffer holds (rows' padding included), the format's bytes per pixel apart.
  /// The view keeps the image alive. Otherwise an empty view.
  static RawPixels PixelBufferAsNativeSlice(std::shared_ptr<const tracking::CameraImage> image);
};

}  // namespace miravo
