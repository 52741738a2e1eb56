#pragma once

#include <string>
#include <vector>

#include "platform/tracking/area/PosedPhotos.h"
#include "platform/tracking/camera/CameraImage.h"
#include "platform/tracking/dataset/Dataset.h"

namespace miravo::tracking {

/// Photos whose poses and pictures cannot make a map: too few of them, or too few points seen
/// from two of them. The message says which.
MIRAVO_ERROR(AreaMapError, InvalidDataError);

/// Makes an area target from photos of known pose, `pictures[i]` being the picture of
/// `photos[i]` in any pixel format. Keypoints that two photos agree on, in appearance and in
/// their epipolar geometry, are triangulated; each 3D point keeps a feature for every photo that
/// sees it, grouped by photo, with positions corrected for lens distortion. Any thread may call
/// it. Throws `AreaMapError` when fewer than two photos are given or too few points are found.
DatasetTarget BuildAreaTarget(std::string name, const std::vector<PosedPhoto>& photos,
                              const std::vector<CameraImage>& pictures);

}  // namespace miravo::tracking
