/*
 * Converts between the tracker's camera frames and the device's, and rescales a camera model along
 * with its picture. Going to the device, the pixels are brought to a format it carries and the
 * numbers are narrowed to floats; coming back, the picture's size is put into the intrinsics
 * again, since the device's intrinsics are given without it.
 */
#include "platform/tracking/camera/CameraFrame.h"

namespace miravo::tracking {
namespace {

CameraPixelFormat ToDevice(ImagePixelFormat format) {
  switch (format) {
    case ImagePixelFormat::Grayscale:
      return CameraPixelFormat::Gray8;
    case ImagePixelFormat::Rgba8888:
      return CameraPixelFormat::Rgba8;
    case ImagePixelFormat::Rgb888:
    case ImagePixelFormat::Nv21:
    case ImagePixelFormat::Rgb565:
      return CameraPixelFormat::Rgb8;
  }
  // Reached only by a value outside the enumeration, as the switch covers the named ones that get
  // here.
  return CameraPixelFormat::Rgb8;
}

ImagePixelFormat FromDevice(CameraPixelFormat format) {
  switch (format) {
    case CameraPixelFormat::Gray8:
      return ImagePixelFormat::Grayscale;
    case CameraPixelFormat::Rgb8:
      return ImagePixelFormat::Rgb888;
    case CameraPixelFormat::Rgba8:
      return ImagePixelFormat::Rgba8888;
  }
  return ImagePixelFormat::Rgba8888;
}

}  // namespace

Intrinsics Intrinsics::ScaledTo(int newWidth, int newHeight) const {
  // The current width and height must not be zero. Halving 640 to 320 takes a `cx` of 319.5 to 320
  // * 0.5 - 0.5 = 159.5, again the middle; scaling it directly would give 159.75.
  const double sx = static_cast<double>(newWidth) / width;
  const double sy = static_cast<double>(newHeight) / height;
  // Pixel centres sit half a pixel in, so the principal point scales about the corner.
  return {fx * sx, fy * sy, (cx + 0.5) * sx - 0.5, (cy + 0.5) * sy - 0.5, newWidth, newHeight};
}

PixelView PixelsOf(const miravo::CameraFrame& frame) {
  const PixelFormat format = frame.format == CameraPixelFormat::Gray8  ? PixelFormat::R8
                             : frame.format == CameraPixelFormat::Rgb8 ? PixelFormat::Rgb8
                                                                       : PixelFormat::Rgba8;
  // The view borrows the frame's pixels, so the frame must outlive it.
  return {
      .data = frame.pixels.data(), .width = frame.width, .height = frame.height, .format = format};
}

miravo::CameraFrame ToDeviceFrame(const CameraFrame& frame) {
  // NV21 and RGB565 turn into RGB here, while grey and RGBA keep their own format and are merely
  // copied. `format` therefore describes the bytes really sent, and the device's format is derived
  // from it below.
  const ImagePixelFormat format = ToDevice(frame.image.Format()) == CameraPixelFormat::Rgb8
                                      ? ImagePixelFormat::Rgb888
                                      : frame.image.Format();
  const CameraImage packed = frame.image.ConvertedTo(format);
  const auto bytes = packed.Bytes();
  return {.width = packed.Width(),
          .height = packed.Height(),
          .format = ToDevice(format),
          .pixels = {bytes.begin(), bytes.end()},
          .intrinsics = {static_cast<float>(frame.intrinsics.fx),
                         static_cast<float>(frame.intrinsics.fy),
                         static_cast<float>(frame.intrinsics.cx),
                         static_cast<float>(frame.intrinsics.cy)},
          .timestamp = frame.timestamp};
}

CameraFrame FromDeviceFrame(const miravo::CameraFrame& frame) {
  return {.image = CameraImage(frame.pixels, frame.width, frame.height, FromDevice(frame.format)),
          .intrinsics = {frame.intrinsics.fx, frame.intrinsics.fy, frame.intrinsics.cx,
                         frame.intrinsics.cy, frame.width, frame.height},
          .timestamp = frame.timestamp};
}

}  // namespace miravo::tracking
