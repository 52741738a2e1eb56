#include "player/camera/CameraSource.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/base/Format.h"
#include "platform/core/base/Strings.h"
#include "platform/tracking/camera/PictureSource.h"

namespace miravo {
namespace {

bool IsPictureFile(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char letter) { return std::tolower(letter); });
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

}  // namespace

bool IsVideoDevice(std::string_view source) { return source.starts_with("/dev/video"); }

std::unique_ptr<tracking::ICameraSource> MakeCameraSource(const Options& options) {
  const std::string& source = options.camera;
  if (IsVideoDevice(source)) {
    throw NotSupportedError(Format("The video device '{0}' cannot be read yet.", source));
  }
  if (IsPictureFile(source)) return std::make_unique<tracking::PictureSource>(source);
  throw NotSupportedError(Format("The video file '{0}' cannot be read yet.", source));
}

}  // namespace miravo
