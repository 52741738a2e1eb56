#include "platform/tracking/area/AreaFeatures.h"

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <functional>
#include <utility>

namespace miravo::tracking {
namespace {

constexpr int kLongestSide = 1024;
/// Lower than usual, since the picture is searched at half the scale that the detector starts at
/// by default, where weaker blobs still hold their position well.
constexpr double kContrastThreshold = 0.02;

}  // namespace

AreaFeatures DetectAreaFeatures(const CameraImage& picture, int maxCount) {
  const auto grey = picture.Format() == ImagePixelFormat::Grayscale
                        ? picture
                        : picture.ConvertedTo(ImagePixelFormat::Grayscale);
  const cv::Mat full(grey.Height(), grey.Width(), CV_8UC1, const_cast<uint8_t*>(grey.Row(0)),
                     static_cast<size_t>(grey.Stride()));
  // The detector doubles the picture before its first octave; halving it first saves three
  // quarters of the work and drops only blobs a pixel or two across, which do not survive a
  // change of viewpoint anyway.
  const double scale =
      0.5 * std::min(1.0, static_cast<double>(kLongestSide) / std::max(full.cols, full.rows));
  cv::Mat searched;
  cv::resize(full, searched, {}, scale, scale, cv::INTER_AREA);

  auto detector = cv::SIFT::create(0, 3, kContrastThreshold, 10, 1.6, CV_8U);
  std::vector<cv::KeyPoint> keypoints;
  cv::Mat descriptors;
  detector->detectAndCompute(searched, cv::noArray(), keypoints, descriptors);
  std::vector<int> strongest(keypoints.size());
  for (size_t at = 0; at < strongest.size(); ++at) strongest[at] = static_cast<int>(at);
  if (std::cmp_greater(strongest.size(), maxCount)) {
    std::ranges::nth_element(strongest, strongest.begin() + maxCount, std::greater{},
                             [&](int at) { return keypoints[at].response; });
    strongest.resize(maxCount);
  }

  AreaFeatures features;
  features.keypoints.reserve(strongest.size());
  features.descriptors.reserve(strongest.size() * kAreaDescriptorBytes);
  for (const int at : strongest) {
    const auto& keypoint = keypoints[at];
    Feature feature;
    feature.x = static_cast<float>((keypoint.pt.x + 0.5) / scale - 0.5);
    feature.y = static_cast<float>((keypoint.pt.y + 0.5) / scale - 0.5);
    feature.size = static_cast<float>(keypoint.size / scale);
    feature.angle = keypoint.angle;
    feature.response = keypoint.response;
    feature.octave = keypoint.octave;
    features.keypoints.push_back(feature);
    const auto* row = descriptors.ptr<uint8_t>(at);
    features.descriptors.insert(features.descriptors.end(), row, row + kAreaDescriptorBytes);
  }
  return features;
}

}  // namespace miravo::tracking
