#include "platform/render/pictures/ReadBack.h"

#include "platform/render/gl/Gpu.h"
#include "platform/render/pictures/GpuPixels.h"

namespace miravo {

ReadBack::ReadBack(const Texture& texture, PixelRect area)
    : _area(area), _isFloat(IsHalfFloat(texture.Format())) {
  GpuObject framebuffer(GpuObject::Kind::Framebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.Name());
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Bind(),
                         0);
  if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw GraphicsError(Format("This GPU cannot read {0} textures back.", texture.Format()));
  }

  glBindBuffer(GL_PIXEL_PACK_BUFFER, _buffer.Name());
  glBufferData(GL_PIXEL_PACK_BUFFER, ByteCount(), nullptr, GL_STREAM_READ);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // The only two layouts that every driver must offer.
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA,
               _isFloat ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

Bitmap ReadBack::Take(PixelFormat format) {
  glBindBuffer(GL_PIXEL_PACK_BUFFER, _buffer.Name());
  const void* const pixels =
      glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, ByteCount(), GL_MAP_READ_BIT);
  const Finally unmap([&] {
    if (pixels) glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  });
  if (!pixels) throw GraphicsError("The GPU could not read the texture back.");

  Bitmap bitmap(_area.width, _area.height, format);
  if (_isFloat) {
    FromGpuLayout(static_cast<const float*>(pixels), bitmap);
  } else {
    FromGpuLayout(static_cast<const uint8_t*>(pixels), bitmap);
  }
  return bitmap;
}

size_t ReadBack::ByteCount() const {
  return static_cast<size_t>(_area.width) * _area.height * 4 * (_isFloat ? sizeof(float) : 1);
}

}  // namespace miravo
