/*
 * Copies an area of a texture into a buffer on the GPU's side and later turns it into a bitmap.
 * `Read` queues the copy; the `Take` methods and `TakeOverBlack` go through `Map`, which waits for
 * it and lends out the raw pixels. `_area` and `_isFloat` describe the latest `Read`, so its
 * pixels must be taken before the next one overwrites them.
 */
#include "platform/render/pictures/ReadBack.h"

#include <cstring>

#include "platform/render/gl/Gpu.h"
#include "platform/render/pictures/GpuPixels.h"

namespace miravo {

ReadBack::ReadBack(const Texture& texture, PixelRect area) { Read(texture, area); }

void ReadBack::Read(const Texture& texture, PixelRect area) {
  _area = area;
  _isFloat = IsHalfFloat(texture.Format());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer.Name());
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Bind(),
                         0);
  if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw GraphicsError(Format("This GPU cannot read {0} textures back.", texture.Format()));
  }

  // While a pack buffer is bound, the null passed to `glReadPixels` means offset 0 in that buffer,
  // so the call need not wait for the pixels.
  glBindBuffer(GL_PIXEL_PACK_BUFFER, _buffer.Name());
  if (_bufferSize != ByteCount()) {
    _bufferSize = ByteCount();
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(_bufferSize), nullptr,
                 GL_STREAM_READ);
  }
  // Pixels of 4 or 16 bytes always fill rows to a multiple of 4, so there is no padding, which
  // `ByteCount` and the converters rely on.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // The only two layouts that every driver must offer.
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA,
               _isFloat ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
  // If it stayed bound, later reads into memory would have their pointers taken as offsets.
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

Bitmap ReadBack::Take(PixelFormat format) {
  Bitmap bitmap;
  Take(format, bitmap);
  return bitmap;
}

void ReadBack::Take(PixelFormat format, Bitmap& bitmap) {
  Map(format, bitmap, [&](const void* pixels) {
    if (_isFloat) {
      FromGpuLayout(static_cast<const float*>(pixels), bitmap);
    } else {
      FromGpuLayout(static_cast<const uint8_t*>(pixels), bitmap);
    }
  });
}

void ReadBack::TakeOverBlack(Bitmap& bitmap) {
  if (_isFloat) throw InvalidOperationError("Only an Rgba8 texture is read back over black.");
  Map(PixelFormat::Rgba8, bitmap, [&](const void* pixels) {
    const auto* row = static_cast<const uint8_t*>(pixels);
    const size_t rowBytes = static_cast<size_t>(_area.width) * 4;
    for (int y = bitmap.Height() - 1; y >= 0; --y, row += rowBytes) {
      // Premultiplied colours already are what shows over black, so only the order of the rows
      // changes.
      std::memcpy(bitmap.Row(y), row, rowBytes);
    }
  });
}

template <typename Use>
void ReadBack::Map(PixelFormat format, Bitmap& bitmap, Use use) {
  glBindBuffer(GL_PIXEL_PACK_BUFFER, _buffer.Name());
  const void* const pixels =
      glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, ByteCount(), GL_MAP_READ_BIT);
  // Set up before the null check, so that the binding is undone when mapping fails, and the buffer
  // is unmapped when `use` throws.
  const Finally unmap([&] {
    if (pixels) glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  });
  if (!pixels) throw GraphicsError("The GPU could not read the texture back.");

  if (bitmap.Width() != _area.width || bitmap.Height() != _area.height ||
      bitmap.Format() != format) {
    bitmap = Bitmap(_area.width, _area.height, format);
  }
  use(pixels);
}

size_t ReadBack::ByteCount() const {
  // 1920 by 1080 takes 8,294,400 bytes, or four times that as floats.
  return static_cast<size_t>(_area.width) * _area.height * 4 * (_isFloat ? sizeof(float) : 1);
}

}  // namespace miravo
