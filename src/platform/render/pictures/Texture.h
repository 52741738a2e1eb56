#pragma once

#include <optional>

#include "platform/core/tasks/Task.h"
#include "platform/render/gl/GpuObject.h"
#include "platform/render/pictures/Bitmap.h"
#include "platform/scene/templates/References.h"

namespace miravo {

enum class TextureFilter {
  Nearest,
  Linear,
  /// Also keeps smaller copies, so that the picture stays clean when it is drawn small.
  Mipmapped,
};

enum class TextureWrap { Clamp, Repeat, Mirror };

struct Sampling {
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Clamp;
};

/// A picture that shaders sample, with (0, 0) at its bottom left corner and (1, 1) at its top
/// right.
///
/// Pixels go in and come out with straight alpha, but **a shader samples them premultiplied**, so
/// that filtering leaves no fringes. They move to the GPU when the texture is first drawn.
class Texture : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".png", ".jpg", ".jpeg"};
  static constexpr bool kIsDispensable = true;
  static Ref<Texture> Load(const AssetFile& file);

  /// One shared white pixel.
  static Texture& White();
  /// How many textures are in memory, for leak checks.
  static int Count();

  explicit Texture(Bitmap pixels, Sampling sampling = {});
  /// All zero.
  Texture(int width, int height, PixelFormat format = PixelFormat::Rgba8, Sampling sampling = {});
  ~Texture() override;

  int Width() const { return _width; }
  int Height() const { return _height; }
  Vec2 Size() const { return {_width, _height}; }
  PixelFormat Format() const { return _format; }

  Sampling GetSampling() const { return _sampling; }
  void SetSampling(Sampling sampling);

  /// Replaces the picture, whose size and format may change.
  void SetPixels(PixelView pixels);
  /// Replaces the part that has its bottom left corner at (x, y). The formats must be the same.
  void SetPixels(int x, int y, PixelView pixels);

  /// Reads the picture, or a part, and waits for the GPU to do so.
  Bitmap ReadPixels(PixelFormat format = PixelFormat::Rgba8,
                    std::optional<PixelRect> area = {}) const;
  /// Reads it as it is now without waiting. The task ends as the next frame begins.
  Task<Bitmap> ReadPixelsAsync(PixelFormat format = PixelFormat::Rgba8,
                               std::optional<PixelRect> area = {}) const;

 protected:
  /// Draws whatever the texture is still owed, before it is sampled or read.
  virtual void CatchUp() const {}
  /// The size or the format is another, and the GL texture is gone.
  virtual void OnReshaped() {}
  /// Binds the GL texture to the active unit, with its pixels in it.
  uint32_t Bind() const;
  /// The picture was drawn into.
  void InvalidateMipmaps() const { _areMipmapsStale = true; }

 private:
  friend class Program;
  friend class ReadBack;

  void Upload(int x, int y, PixelView pixels) const;
  void BindForSampling() const;

  int _width;
  int _height;
  PixelFormat _format;
  Sampling _sampling;

  /// Until there is a GL texture. Empty stands for all zero.
  mutable Bitmap _waitingPixels;
  mutable GpuObject _texture{GpuObject::Kind::Texture};
  mutable bool _areMipmapsStale = true;
  mutable bool _isSamplingStale = true;
};

}  // namespace miravo
