#include "platform/tracking/area/AreaLocaliser.h"

#include <fmt/format.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <map>

#include "platform/tracking/area/AreaFeatures.h"
#include "platform/tracking/area/AreaPose.h"

namespace miravo::tracking {
namespace {

constexpr int kQueryFeatures = 2500;
constexpr float kRatio = 0.8F;
/// Map descriptors compared per query keypoint: several may belong to one point.
constexpr int kNeighbours = 4;
constexpr int kRansacIterations = 2000;
/// In pixels of a picture 1000 pixels across.
constexpr double kRansacTolerance = 4.0;
constexpr double kFitTolerance = 2.5;
/// What a sighting needs: enough points that fit the pose closely, spread over enough of the
/// picture that the pose is held from several sides.
constexpr int kMinimumInliers = 40;
constexpr double kMinimumSpread = 0.08;

}  // namespace

struct AreaLocaliser::State {
  DatasetTarget target;
  /// For each feature of the target, the index of its point: features of one point share it.
  std::vector<int> pointOf;
  std::vector<glm::vec3> points;
  /// A forest of k-d trees, searched approximately.
  cv::Ptr<cv::FlannBasedMatcher> matcher = cv::FlannBasedMatcher::create();
};

AreaLocaliser::AreaLocaliser(DatasetTarget target) : _state(std::make_unique<State>()) {
  if (!HasSpatialFeatures(target.kind) || target.features.empty() ||
      target.descriptorBytes != kAreaDescriptorBytes ||
      target.descriptors.size() != target.features.size() * kAreaDescriptorBytes) {
    throw ArgumentError(
        fmt::format("{} is not a target of 3D features, such as an area", target.name));
  }
  std::map<std::tuple<float, float, float>, int> indexOf;
  for (const auto& feature : target.features) {
    const auto key = std::tuple(feature.point.x, feature.point.y, feature.point.z);
    const auto [at, added] = indexOf.try_emplace(key, static_cast<int>(_state->points.size()));
    if (added) _state->points.push_back(feature.point);
    _state->pointOf.push_back(at->second);
  }
  cv::Mat descriptors;
  cv::Mat(static_cast<int>(target.features.size()), kAreaDescriptorBytes, CV_8U,
          target.descriptors.data())
      .convertTo(descriptors, CV_32F);
  _state->matcher->add(descriptors);
  _state->matcher->train();
  _state->target = std::move(target);
}

AreaLocaliser::~AreaLocaliser() = default;
AreaLocaliser::AreaLocaliser(AreaLocaliser&&) noexcept = default;
AreaLocaliser& AreaLocaliser::operator=(AreaLocaliser&&) noexcept = default;

const DatasetTarget& AreaLocaliser::Target() const { return _state->target; }

std::optional<AreaSighting> AreaLocaliser::Locate(const CameraImage& image,
                                                  const Intrinsics& intrinsics) const {
  if (image.IsEmpty() || !intrinsics.IsValid()) return std::nullopt;
  const auto camera = intrinsics.width == image.Width() && intrinsics.height == image.Height()
                          ? intrinsics
                          : intrinsics.ScaledTo(image.Width(), image.Height());
  const auto features = DetectAreaFeatures(image, kQueryFeatures);
  if (std::cmp_less(features.keypoints.size(), kMinimumInliers)) return std::nullopt;
  cv::Mat descriptors;
  cv::Mat(static_cast<int>(features.keypoints.size()), kAreaDescriptorBytes, CV_8U,
          const_cast<uint8_t*>(features.descriptors.data()))
      .convertTo(descriptors, CV_32F);
  std::vector<std::vector<cv::DMatch>> candidates;
  _state->matcher->knnMatch(descriptors, candidates, kNeighbours);

  // The nearest descriptor must be clearly nearer than the nearest of any other point, and each
  // point goes to the keypoint that resembles it most.
  std::map<int, std::pair<float, int>> best;
  for (size_t query = 0; query < candidates.size(); ++query) {
    const auto& list = candidates[query];
    if (list.empty()) continue;
    const int point = _state->pointOf[static_cast<size_t>(list[0].trainIdx)];
    const auto other = std::ranges::find_if(list, [&](const cv::DMatch& m) {
      return _state->pointOf[static_cast<size_t>(m.trainIdx)] != point;
    });
    if (other != list.end() && list[0].distance >= kRatio * other->distance) continue;
    const auto [at, added] = best.try_emplace(point, list[0].distance, static_cast<int>(query));
    if (!added && list[0].distance < at->second.first) {
      at->second = {list[0].distance, static_cast<int>(query)};
    }
  }
  if (std::cmp_less(best.size(), kMinimumInliers)) return std::nullopt;
  std::vector<glm::vec3> points;
  std::vector<glm::vec2> pixels;
  for (const auto& [point, match] : best) {
    points.push_back(_state->points[static_cast<size_t>(point)]);
    const auto& keypoint = features.keypoints[static_cast<size_t>(match.second)];
    pixels.emplace_back(keypoint.x, keypoint.y);
  }
  const double scale = std::max(image.Width(), image.Height()) / 1000.0;
  return FitAreaPose(points, pixels, camera,
                     {.guess = std::nullopt,
                      .iterations = kRansacIterations,
                      .ransacTolerance = kRansacTolerance * scale,
                      .fitTolerance = kFitTolerance * scale,
                      .minimumInliers = kMinimumInliers,
                      .minimumSpread = kMinimumSpread});
}

}  // namespace miravo::tracking
