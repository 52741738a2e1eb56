#pragma once

#include <cstdint>
#include <memory>

#include "ar/frames/ICameraData.h"
#include "platform/core/lifetime/Object.h"

namespace miravo {

namespace tracking {
class CameraImage;
}

/// The pixel formats that a camera frame is asked for in, by their numbers in the tracker.
enum class ArPixelFormat : int32_t { RGB565 = 2, RGB888 = 3, GRAYSCALE = 4, RGBA8888 = 5 };

/// Frames from the tracking session's camera, in `PreferredPixelFormat`, which the session is
/// asked to offer when it does not yet. RGB565 has raw pixels, which read as `Color565`, but no
/// texture.
class ArEngineCameraData : public Object, public ICameraData {
 public:
  ArPixelFormat PreferredPixelFormat = ArPixelFormat::GRAYSCALE;
  /// Fill the texture from the whole buffer, rows' padding included, rather than the picture.
  bool CopyRawBuffer = true;

  static int BytesPerPixel(ArPixelFormat format);
  static GraphicsFormat RawFormatOf(ArPixelFormat format);

  /// None while the session does not run. Taken once a frame, and again when the format asked
  /// for changes within it.
  std::shared_ptr<const tracking::CameraImage> CameraImage();

  Ref<Texture> CameraTexture() override;
  int Width() override;
  int Height() override;
  int BufferWidth() override;
  int BufferHeight() override;
  int BufferStride() override;
  GraphicsFormat RawDataFormat() override;
  RawPixels GetRawPixels() override;
  Task<RawPixels> GetRawDataAsync() override { return Completed(GetRawPixels()); }

  void Dispose() {
    _texture = nullptr;
    _textureImage = nullptr;
  }

 private:
  static Task<RawPixels> Completed(RawPixels pixels) { co_return pixels; }

  std::shared_ptr<const tracking::CameraImage> _image;
  int64_t _imageFrame = -1;
  ArPixelFormat _imageFormat = PreferredPixelFormat;
  Ref<Texture> _texture;
  /// The image that the texture holds.
  std::shared_ptr<const tracking::CameraImage> _textureImage;
};

}  // namespace miravo
