#pragma once

#include "platform/render/gl/GpuObject.h"
#include "platform/render/pictures/Texture.h"

namespace miravo {

/// Pixels on their way from a texture to memory. The copy starts at once and nothing waits for it.
class ReadBack {
 public:
  ReadBack(const Texture& texture, PixelRect area);

  /// Starts another copy into the same memory, which is kept while the size stays.
  void Read(const Texture& texture, PixelRect area);

  /// Waits for the copy, if it is not done yet.
  Bitmap Take(PixelFormat format);
  /// The same into `bitmap`, whose memory is reused when it has the size and format.
  void Take(PixelFormat format, Bitmap& bitmap);
  /// Of an `Rgba8` texture, a picture whose colours are as they show over black, which saves
  /// undoing the GPU's premultiplied alpha: for a picture that drops its alpha, as a movie's does.
  void TakeOverBlack(Bitmap& bitmap);

 private:
  size_t ByteCount() const;
  /// Calls `use` with the copy's pixels, in the GPU's layout, once `bitmap` has the area's size.
  template <typename Use>
  void Map(PixelFormat format, Bitmap& bitmap, Use use);

  PixelRect _area;
  bool _isFloat = false;
  size_t _bufferSize = 0;
  GpuObject _framebuffer{GpuObject::Kind::Framebuffer};
  GpuObject _buffer{GpuObject::Kind::Buffer};
};

}  // namespace miravo
