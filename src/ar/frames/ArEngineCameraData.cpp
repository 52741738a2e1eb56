/*
 * Keeps the session's camera image for the current frame and format, and derives the sizes, the
 * texture and the raw pixels from it. The frame getters all go through CameraImage, so within one
 * frame they describe the same picture as long as PreferredPixelFormat is left alone. The texture
 * is filled on demand and remembers which image it was filled from.
 */
#include "ar/frames/ArEngineCameraData.h"

#include <optional>

#include "ar/frames/ArEngineUnsafeUtilities.h"
#include "platform/core/loop/Clock.h"
#include "platform/render/pictures/Texture.h"
#include "platform/tracking/camera/CameraImage.h"
#include "platform/tracking/session/TrackingSession.h"

namespace miravo {
namespace {

using tracking::ImagePixelFormat;

std::optional<ImagePixelFormat> SessionFormat(ArPixelFormat format) {
  switch (format) {
    case ArPixelFormat::RGB565:
      return ImagePixelFormat::Rgb565;
    case ArPixelFormat::RGB888:
      return ImagePixelFormat::Rgb888;
    case ArPixelFormat::GRAYSCALE:
      return ImagePixelFormat::Grayscale;
    case ArPixelFormat::RGBA8888:
      return ImagePixelFormat::Rgba8888;
    default:
      return std::nullopt;
  }
}

std::optional<PixelFormat> TextureFormat(ArPixelFormat format) {
  switch (format) {
    case ArPixelFormat::RGB888:
      return PixelFormat::Rgb8;
    case ArPixelFormat::GRAYSCALE:
      return PixelFormat::R8;
    case ArPixelFormat::RGBA8888:
      return PixelFormat::Rgba8;
    default:
      return std::nullopt;
  }
}

int64_t ThisFrame() { return AppWide<Clock>().Frame(); }

}  // namespace

int ArEngineCameraData::BytesPerPixel(ArPixelFormat format) {
  switch (format) {
    case ArPixelFormat::RGB565:
      return 2;
    case ArPixelFormat::RGB888:
      return 3;
    case ArPixelFormat::GRAYSCALE:
      return 1;
    case ArPixelFormat::RGBA8888:
      return 4;
  }
  // Reached for a number outside the four enumerators; callers that divide by the result must rule
  // this out first.
  return 0;
}

GraphicsFormat ArEngineCameraData::RawFormatOf(ArPixelFormat format) {
  switch (format) {
    case ArPixelFormat::RGB565:
      return GraphicsFormat::B5G6R5_UNormPack16;
    case ArPixelFormat::RGB888:
      return GraphicsFormat::R8G8B8_SRGB;
    case ArPixelFormat::GRAYSCALE:
      return GraphicsFormat::R8_UNorm;
    case ArPixelFormat::RGBA8888:
      return GraphicsFormat::R8G8B8A8_SRGB;
  }
  return GraphicsFormat::None;
}

std::shared_ptr<const tracking::CameraImage> ArEngineCameraData::CameraImage() {
  // A null result is kept as well: once a frame has yielded no image, later calls in it with the
  // same format return null without asking the session again.
  if (_imageFrame == ThisFrame() && _imageFormat == PreferredPixelFormat) return _image;
  _imageFrame = ThisFrame();
  _imageFormat = PreferredPixelFormat;
  // Cleared before the checks below, so an early return cannot leave the previous frame's image to
  // be served as this one's.
  _image = nullptr;
  TrackingSession& session = AppWide<TrackingSession>();
  const auto format = SessionFormat(PreferredPixelFormat);
  if (!session.IsInitialized() || !session.IsRunning() || !format) return nullptr;
  _image = session.GetCameraImage(*format);
  // The session may not offer this format yet, so it is asked to and the image is fetched once
  // more. If that also gives nothing, the next frame tries again.
  if (!_image && session.SetFrameFormat(*format, true)) _image = session.GetCameraImage(*format);
  return _image;
}

Ref<Texture> ArEngineCameraData::CameraTexture() {
  const auto image = CameraImage();
  if (!image) return nullptr;
  // The same image object means the same pixels, so repeated calls in a frame skip the upload.
  if (_textureImage == image) return _texture;
  const auto format = TextureFormat(PreferredPixelFormat);
  // RGB565 stops here, before _textureImage changes, so the kept texture and the image it is
  // matched with still belong together.
  if (!format) return nullptr;
  _textureImage = image;
  // With RGB888, an image 640 pixels wide and a stride of 1944 bytes, the raw buffer gives a
  // texture 1944 / 3 = 648 wide, while the picture alone gives 640.
  const int bytes = BytesPerPixel(PreferredPixelFormat);
  // The buffer's rows are whole pixels apart, so it reads as a picture of its stride's width.
  const PixelView view{.data = image->Bytes().data(),
                       .width = CopyRawBuffer ? image->Stride() / bytes : image->Width(),
                       .height = image->Height(),
                       .format = *format,
                       .stride = image->Stride()};
  if (!_texture) {
    _texture = Make<Texture>(Bitmap(view));
  } else {
    // Refills the existing object, so holders of an earlier returned texture see the new frame
    // too.
    _texture->SetPixels(view);
  }
  return _texture;
}

int ArEngineCameraData::Width() {
  const auto image = CameraImage();
  return image ? image->Width() : 0;
}

int ArEngineCameraData::Height() {
  const auto image = CameraImage();
  return image ? image->Height() : 0;
}

int ArEngineCameraData::BufferWidth() {
  const auto image = CameraImage();
  // CameraImage returns an image only for the four known formats, so the divisor is never 0.
  return image ? image->Stride() / BytesPerPixel(PreferredPixelFormat) : 0;
}

int ArEngineCameraData::BufferHeight() { return Height(); }

int ArEngineCameraData::BufferStride() {
  const auto image = CameraImage();
  return image ? image->Stride() : 0;
}

GraphicsFormat ArEngineCameraData::RawDataFormat() {
  return CameraImage() ? RawFormatOf(PreferredPixelFormat) : GraphicsFormat::None;
}

RawPixels ArEngineCameraData::GetRawPixels() {
  // The slice shares ownership of the image, so its bytes outlast the replacement of the cached
  // image in a later frame.
  return ArEngineUnsafeUtilities::PixelBufferAsNativeSlice(CameraImage());
}

}  // namespace miravo
