#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include "platform/tracking/area/AreaLocaliser.h"
#include "platform/tracking/area/AreaPose.h"

namespace miravo::tracking {
namespace {

/// Followed points are checked by following them back; farther than this, in pixels, they slid.
constexpr float kRoundTripTolerance = 1.0F;
/// In pixels of a picture 1000 pixels across.
constexpr double kTolerance = 3.0;
constexpr int kMinimumPoints = 15;
/// The share of the points it started with below which following no longer trusts itself.
constexpr double kMinimumShare = 0.3;

cv::Mat Grey(const CameraImage& image) {
  const auto grey = image.Format() == ImagePixelFormat::Grayscale
                        ? image
                        : image.ConvertedTo(ImagePixelFormat::Grayscale);
  return cv::Mat(grey.Height(), grey.Width(), CV_8UC1, const_cast<uint8_t*>(grey.Row(0)),
                 static_cast<size_t>(grey.Stride()))
      .clone();
}

}  // namespace

struct AreaFollower::State {
  cv::Mat previous;
  std::vector<glm::vec3> points;
  std::vector<cv::Point2f> pixels;
  CameraPose pose;
  size_t started = 0;
};

AreaFollower::AreaFollower() = default;
AreaFollower::~AreaFollower() = default;
AreaFollower::AreaFollower(AreaFollower&&) noexcept = default;
AreaFollower& AreaFollower::operator=(AreaFollower&&) noexcept = default;

bool AreaFollower::IsFollowing() const { return _state != nullptr; }

void AreaFollower::Start(const CameraImage& image, const AreaSighting& sighting) {
  auto state = std::make_unique<State>();
  state->previous = Grey(image);
  state->points = sighting.points;
  for (const auto& pixel : sighting.pixels) state->pixels.emplace_back(pixel.x, pixel.y);
  state->pose = sighting.pose;
  state->started = state->points.size();
  _state = std::move(state);
}

std::optional<AreaSighting> AreaFollower::Follow(const CameraImage& image,
                                                 const Intrinsics& intrinsics) {
  if (_state == nullptr || image.IsEmpty() || !intrinsics.IsValid()) return std::nullopt;
  auto& state = *_state;
  auto current = Grey(image);
  if (current.size() != state.previous.size()) {
    _state.reset();
    return std::nullopt;
  }
  const auto camera = intrinsics.width == image.Width() && intrinsics.height == image.Height()
                          ? intrinsics
                          : intrinsics.ScaledTo(image.Width(), image.Height());

  std::vector<cv::Point2f> ahead;
  std::vector<cv::Point2f> back;
  std::vector<uint8_t> foundAhead;
  std::vector<uint8_t> foundBack;
  std::vector<float> errors;
  const cv::Size window(21, 21);
  cv::calcOpticalFlowPyrLK(state.previous, current, state.pixels, ahead, foundAhead, errors, window,
                           3);
  back = state.pixels;
  cv::calcOpticalFlowPyrLK(
      current, state.previous, ahead, back, foundBack, errors, window, 3,
      cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 0.01),
      cv::OPTFLOW_USE_INITIAL_FLOW);
  std::vector<glm::vec3> points;
  std::vector<glm::vec2> pixels;
  for (size_t at = 0; at < ahead.size(); ++at) {
    if (foundAhead[at] == 0 || foundBack[at] == 0 ||
        cv::norm(back[at] - state.pixels[at]) > kRoundTripTolerance) {
      continue;
    }
    points.push_back(state.points[at]);
    pixels.emplace_back(ahead[at].x, ahead[at].y);
  }

  const double scale = std::max(image.Width(), image.Height()) / 1000.0;
  const int minimum = std::max(
      kMinimumPoints, static_cast<int>(kMinimumShare * static_cast<double>(state.started)));
  auto sighting = FitAreaPose(points, pixels, camera,
                              {.guess = state.pose,
                               .iterations = 100,
                               .ransacTolerance = kTolerance * scale,
                               .fitTolerance = kTolerance * scale,
                               .minimumInliers = minimum,
                               .minimumSpread = 0});
  if (!sighting) {
    _state.reset();
    return std::nullopt;
  }
  state.previous = std::move(current);
  state.points = sighting->points;
  state.pixels.clear();
  for (const auto& pixel : sighting->pixels) state.pixels.emplace_back(pixel.x, pixel.y);
  state.pose = sighting->pose;
  return sighting;
}

}  // namespace miravo::tracking
