/*
 * Keeps a picture in memory until it is first bound, when Bind creates the GL texture and hands
 * the pixels over. From then on changes are uploaded straight to that texture and reads come back
 * from it. A new size or format drops the GL texture and starts again with waiting pixels. Changes
 * of sampling and outdated mipmaps are only flagged, and the GL calls follow at a later bind.
 */
#include "platform/render/pictures/Texture.h"

#include <cstring>

#include "platform/core/loop/Waits.h"
#include "platform/render/gl/Gpu.h"
#include "platform/render/pictures/GpuPixels.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/render/pictures/PictureSettings.h"
#include "platform/render/pictures/ReadBack.h"

namespace miravo {
namespace {

/// Like the count of objects, this outlasts the application so that it can tell what did too.
int textureCount = 0;

struct WhiteTexture {
  static constexpr uint8_t kPixel[] = {255, 255, 255, 255};
  Ref<Texture> texture = Make<Texture>(Bitmap({kPixel, 1, 1}), Sampling{TextureFilter::Nearest});
};

void ApplySampling(Sampling sampling) {
  constexpr std::array kFilters{GL_NEAREST, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR};
  constexpr std::array kWraps{GL_CLAMP_TO_EDGE, GL_REPEAT, GL_MIRRORED_REPEAT};
  const GLint filter = kFilters.at(static_cast<size_t>(sampling.filter));
  const GLint wrap = kWraps.at(static_cast<size_t>(sampling.wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  // GL has no mipmapped filter for magnifying, so Mipmapped falls back to GL_LINEAR here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == GL_NEAREST ? filter : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

PixelRect CheckedArea(const Texture& texture, std::optional<PixelRect> area) {
  if (!area) return {0, 0, texture.Width(), texture.Height()};
  if (area->IsInside(texture.Width(), texture.Height())) return *area;
  throw ArgumentOutOfRangeError("The area is not inside the texture.");
}

Task<Bitmap> TakeNextFrame(std::unique_ptr<ReadBack> readBack, PixelFormat format) {
  co_await Yield(Stage::Begin);
  co_return readBack->Take(format);
}

}  // namespace

Ref<Texture> Texture::Load(const AssetFile& file) {
  return Make<Texture>(DecodePicture(file.bytes, file.path), PictureSettings::Of(file).sampling);
}

Texture& Texture::White() { return *AppWide<WhiteTexture>().texture; }

int Texture::Count() { return textureCount; }

Texture::Texture(Bitmap pixels, Sampling sampling)
    : Texture(pixels.Width(), pixels.Height(), pixels.Format(), sampling) {
  _waitingPixels = std::move(pixels);
}

Texture::Texture(int width, int height, PixelFormat format, Sampling sampling)
    : _width(width), _height(height), _format(format), _sampling(sampling) {
  // Throws before the count goes up, as no destructor would run to take it down again.
  CheckPictureSize(width, height);
  ++textureCount;
}

Texture::~Texture() { --textureCount; }

void Texture::SetSampling(Sampling sampling) {
  _sampling = sampling;
  _isSamplingStale = true;
}

void Texture::SetPixels(PixelView pixels) {
  if (pixels.width == _width && pixels.height == _height && pixels.format == _format) {
    return SetPixels(0, 0, pixels);
  }
  // Copied before anything else changes, so that a failed copy leaves the old picture whole.
  _waitingPixels = Bitmap(pixels);
  _texture.Release();
  _width = pixels.width;
  _height = pixels.height;
  _format = pixels.format;
  OnReshaped();
}

void Texture::SetPixels(int x, int y, PixelView pixels) {
  if (pixels.format != _format) throw ArgumentError("The pixels have another format.");
  CheckedArea(*this, PixelRect{x, y, pixels.width, pixels.height});
  if (pixels.width == 0 || pixels.height == 0) return;

  if (_texture.Exists()) {
    Bind();
    Upload(x, y, pixels);
  } else {
    // A part can only be pasted into a bitmap of the full size, which an all-zero picture may not
    // have yet.
    if (_waitingPixels.IsEmpty()) _waitingPixels = Bitmap(_width, _height, _format);
    _waitingPixels.Paste(x, y, pixels);
  }
}

Bitmap Texture::ReadPixels(PixelFormat format, std::optional<PixelRect> area) const {
  const PixelRect rect = CheckedArea(*this, area);
  // Comes before the choice below, because an override may draw and so create the GL texture.
  CatchUp();
  if (_texture.Exists()) return ReadBack(*this, rect).Take(format);
  if (_waitingPixels.IsEmpty()) return Bitmap(rect.width, rect.height, _format).ConvertedTo(format);
  return Bitmap(_waitingPixels.View(rect)).ConvertedTo(format);
}

// Not a coroutine itself, so a bad area throws at the call and the read-back is made at once. The
// task then owns it until the next frame begins, when its pixels are taken.
Task<Bitmap> Texture::ReadPixelsAsync(PixelFormat format, std::optional<PixelRect> area) const {
  const PixelRect rect = CheckedArea(*this, area);
  CatchUp();
  return TakeNextFrame(std::make_unique<ReadBack>(*this, rect), format);
}

uint32_t Texture::Bind() const {
  // Asked before Name(), after which the texture exists.
  const bool isNew = !_texture.Exists();
  glBindTexture(GL_TEXTURE_2D, _texture.Name());
  if (isNew) {
    const Bitmap pixels = std::exchange(_waitingPixels, {});
    const size_t size = static_cast<size_t>(_width) * _height * BytesPerPixel(_format);
    uint8_t* const scratch = Gpu::Get().Scratch(size);
    if (pixels.IsEmpty()) {
      std::memset(scratch, 0, size);
    } else {
      ToGpuLayout(pixels, scratch);
    }
    const GlFormat gl = ToGl(_format);
    // Rows lie in the scratch memory without padding. With GL's default alignment of 4, a row of 5
    // bytes would be read as if the next one began at byte 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, gl.stored, _width, _height, 0, gl.channels, gl.type, scratch);
    // Only level 0 was filled, and a new GL texture has default parameters, so both are due.
    _areMipmapsStale = true;
    _isSamplingStale = true;
  }
  if (std::exchange(_isSamplingStale, false)) ApplySampling(_sampling);
  return _texture.Name();
}

void Texture::Upload(int x, int y, PixelView pixels) const {
  uint8_t* const scratch = Gpu::Get().Scratch(pixels.RowBytes() * pixels.height);
  ToGpuLayout(pixels, scratch);
  const GlFormat gl = ToGl(_format);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.width, pixels.height, gl.channels, gl.type,
                  scratch);
  InvalidateMipmaps();
}

void Texture::BindForSampling() const {
  Bind();
  // The flag is cleared only if the filter uses mipmaps. Under another filter it stays set, so a
  // later switch to Mipmapped still builds them.
  if (_sampling.filter == TextureFilter::Mipmapped && std::exchange(_areMipmapsStale, false)) {
    glGenerateMipmap(GL_TEXTURE_2D);
  }
}

}  // namespace miravo
