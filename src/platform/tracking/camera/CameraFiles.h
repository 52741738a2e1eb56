#pragma once

#include <filesystem>

#include "platform/tracking/camera/CameraFrame.h"

namespace miravo::tracking {

/// What a camera is taken to see across when nothing says: a phone's main camera, roughly.
inline constexpr double kDefaultFieldOfView = 60;

/// A camera with the given horizontal field of view, centred, for a picture of that size.
Intrinsics IntrinsicsFromFieldOfView(int width, int height, double horizontalDegrees);

/// The camera that took a picture or video file of that size. A file beside it, named after it
/// with `.camera.json` added (`walk.mp4.camera.json`), can say: `{"fx": 520, "fy": 520, "cx":
/// 319.5, "cy": 239.5, "width": 640, "height": 480}`, where width and height are the picture size
/// that the numbers belong to (the file's own when left out). Without one, `kDefaultFieldOfView` is
/// assumed. A side file that cannot be read or makes no sense throws `InvalidDataError` naming it.
Intrinsics IntrinsicsForFile(const std::filesystem::path& file, int width, int height);

/// A PNG or JPEG file as a camera image, RGB or RGBA. Throws `IoError` or `InvalidDataError`
/// naming the file.
CameraImage ReadCameraImage(const std::filesystem::path& file);

}  // namespace miravo::tracking
