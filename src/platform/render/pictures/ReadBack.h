#pragma once

#include "platform/render/gl/GpuObject.h"
#include "platform/render/pictures/Texture.h"

namespace miravo {

/// Pixels on their way from a texture to memory. The copy starts at once and nothing waits for it.
class ReadBack {
 public:
  ReadBack(const Texture& texture, PixelRect area);

  /// Waits for the copy, if it is not done yet.
  Bitmap Take(PixelFormat format);

 private:
  size_t ByteCount() const;

  PixelRect _area;
  bool _isFloat;
  GpuObject _buffer{GpuObject::Kind::Buffer};
};

}  // namespace miravo
