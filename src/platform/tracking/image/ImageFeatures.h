#pragma once

namespace miravo::tracking {

/// How image targets and camera pictures are described, which must agree between the dataset
/// that the content tool makes and the detector in the app.
struct ImageFeatureSettings {
  /// Binary descriptors of 32 bytes, oriented, over a pyramid of 8 levels 1.2 apart.
  static constexpr int kDescriptorBytes = 32;
  static constexpr int kLevels = 8;
  static constexpr float kLevelScale = 1.2f;
  static constexpr int kFastThreshold = 12;
  /// Per view of the target, and for a camera picture.
  static constexpr int kTargetFeaturesPerView = 600;
  static constexpr int kCameraFeatures = 2500;
  /// The target picture is kept with its longer side at most this long.
  static constexpr int kPictureSide = 640;
};

}  // namespace miravo::tracking
