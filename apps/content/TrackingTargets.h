#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tracking/camera/CameraFrame.h"
#include "platform/tracking/dataset/Dataset.h"

namespace miravo::content {

/// Makes a dataset of one image target from a picture; `out` is the description, `NAME.dat`
/// goes beside it, and their folder is made if need be. Throws `PlainPictureError` with the reason
/// for a picture too plain to track.
tracking::DatasetTarget MakeImageTargetDataset(const std::filesystem::path& picture,
                                               std::string name, double widthMetres,
                                               const std::filesystem::path& out);

/// Makes the dataset of an area from a folder of posed photos in COLMAP's text layout; `out` is
/// the description, `NAME.dat` goes beside it, and their folder is made if need be. A model or
/// multi target is made alike, from photos of the object, and differs only by its `kind`; a kind
/// without 3D features throws `ArgumentError`.
tracking::DatasetTarget MakeAreaTargetDataset(const std::filesystem::path& photos, std::string name,
                                              const std::filesystem::path& out,
                                              TargetKind kind = TargetKind::Area);

/// Runs the app's own detector on each photo alone, and passes one JSON line for each to
/// `line`: the photo, whether the dataset's target was found, the detector's milliseconds on one
/// thread, and when found the pose from the target's frame to the camera's in OpenCV's axes and
/// for an image target the picture's corners. `intrinsics` holds fx, fy, cx, cy; its size is each
/// photo's own.
void Locate(const std::filesystem::path& dataset, const std::vector<std::filesystem::path>& photos,
            const tracking::Intrinsics& intrinsics,
            const std::function<void(std::string_view)>& line);

}  // namespace miravo::content
