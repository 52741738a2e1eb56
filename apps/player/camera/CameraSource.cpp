/*
 * Picks the camera source for a `--camera` value that is not the park, by the look of the path
 * alone: first the device prefix, then a picture's extension, and a video file for all the rest.
 */
#include "player/camera/CameraSource.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/base/Format.h"
#include "platform/core/base/Strings.h"
#include "platform/tracking/camera/PictureSource.h"
#include "platform/tracking/camera/VideoDeviceSource.h"
#include "platform/tracking/camera/VideoFileSource.h"

namespace miravo {
namespace {

bool IsPictureFile(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // The letter is taken as unsigned char because std::tolower is undefined for a negative char,
  // which a byte outside ASCII may be.
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char letter) { return std::tolower(letter); });
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

}  // namespace

bool IsVideoDevice(std::string_view source) { return source.starts_with("/dev/video"); }

std::unique_ptr<tracking::ICameraSource> MakeCameraSource(const Options& options) {
  const std::filesystem::path source(options.camera);
  if (IsVideoDevice(options.camera)) return std::make_unique<tracking::VideoDeviceSource>(source);
  if (IsPictureFile(source)) return std::make_unique<tracking::PictureSource>(source);
  return std::make_unique<tracking::VideoFileSource>(source);
}

}  // namespace miravo
