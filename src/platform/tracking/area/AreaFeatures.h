#pragma once

#include <cstdint>
#include <vector>

#include "platform/tracking/camera/CameraImage.h"
#include "platform/tracking/dataset/Dataset.h"

namespace miravo::tracking {

/// Keypoints with their descriptors (`kAreaDescriptorBytes` each, in the keypoints' order), as the
/// map of an area and a camera picture localised against it are both described.
struct AreaFeatures {
  std::vector<Feature> keypoints;
  std::vector<uint8_t> descriptors;
};

inline constexpr int kAreaDescriptorBytes = 128;

/// Finds the `maxCount` strongest scale-invariant keypoints of a picture in any pixel format.
/// Positions are pixels of `picture`; points and groups are left zero. Pictures larger than
/// 1024 pixels on their long side are searched at that size. Any thread may call it.
AreaFeatures DetectAreaFeatures(const CameraImage& picture, int maxCount);

}  // namespace miravo::tracking
