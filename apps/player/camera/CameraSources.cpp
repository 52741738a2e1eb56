/*
 * Chooses a camera source from a path's text: a device by its folder, a picture by its extension
 * in either case, and otherwise a video file.
 */
#include "player/camera/CameraSources.h"

#include <filesystem>

#include "platform/core/base/Strings.h"
#include "platform/tracking/camera/PictureSource.h"
#include "platform/tracking/camera/VideoDeviceSource.h"
#include "platform/tracking/camera/VideoFileSource.h"

namespace miravo {

std::unique_ptr<tracking::ICameraSource> MakeCameraSource(const std::string& source) {
  const std::filesystem::path path(source);
  // Comes before the extension test, so even "/dev/a.png" is opened as a device.
  if (source.starts_with("/dev/")) return std::make_unique<tracking::VideoDeviceSource>(path);
  const std::string extension = path.extension().string();
  if (EqualsIgnoreCase(extension, ".png") || EqualsIgnoreCase(extension, ".jpg") ||
      EqualsIgnoreCase(extension, ".jpeg")) {
    return std::make_unique<tracking::PictureSource>(path);
  }
  return std::make_unique<tracking::VideoFileSource>(path);
}

}  // namespace miravo
