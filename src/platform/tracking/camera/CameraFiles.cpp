/*
 * Supplies the camera model and the pixels for pictures that come from files. The model is read
 * from a side file if there is one and brought to the picture's size, or else worked out from an
 * assumed field of view.
 */
#include "platform/tracking/camera/CameraFiles.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/json/Json.h"
#include "platform/render/pictures/PictureFiles.h"

namespace miravo::tracking {
Intrinsics IntrinsicsFromFieldOfView(int width, int height, double horizontalDegrees) {
  // Dividing by 360 both halves the angle and turns degrees into radians. At 90 degrees a width of
  // 640 gives 320 / tan(45°), a focal length of 320.
  const double focal = width / 2.0 / std::tan(horizontalDegrees * std::numbers::pi / 360);
  return {focal, focal, (width - 1) / 2.0, (height - 1) / 2.0, width, height};
}

Intrinsics IntrinsicsForFile(const std::filesystem::path& file, int width, int height) {
  std::filesystem::path side = file;
  side += ".camera.json";
  std::ifstream stream(side, std::ios::binary);
  if (!stream) return IntrinsicsFromFieldOfView(width, height, kDefaultFieldOfView);

  std::stringstream text;
  text << stream.rdbuf();
  auto stated = FromJson<Intrinsics>(text.str(), {.source = side.string()});
  // Filled in only when both are absent; a width without a height fails the check below, which
  // must come before `ScaledTo` divides by them.
  if (stated.width <= 0 && stated.height <= 0) {
    stated.width = width;
    stated.height = height;
  }
  if (!stated.IsValid()) {
    throw InvalidDataError(
        Format("{0} needs positive fx and fy, and a positive width and height.", side.string()));
  }
  return stated.width == width && stated.height == height ? stated : stated.ScaledTo(width, height);
}

CameraImage ReadCameraImage(const std::filesystem::path& file) {
  const Bitmap picture = ReadPicture(file);
  const auto format =
      picture.Format() == PixelFormat::Rgb8 ? ImagePixelFormat::Rgb888 : ImagePixelFormat::Rgba8888;
  return {picture.Bytes(), picture.Width(), picture.Height(), format};
}

}  // namespace miravo::tracking
