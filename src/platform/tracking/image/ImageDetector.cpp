#include "platform/tracking/image/ImageDetector.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "platform/tracking/image/ImageFeatures.h"

namespace miravo::tracking {
namespace {

using Settings = ImageFeatureSettings;

constexpr float kRatio = 0.8f;
constexpr double kInlierPixels = 4;
constexpr int kLeastInliers = 15;
constexpr int kClearWinner = 60;
constexpr int kAligningSide = 320;
/// The alignment's correlation with the target that a sighting needs. Wrong places score well
/// below it; a true one under other light or blur stays above.
constexpr double kLeastCorrelation = 0.55;

cv::Mat Grey(const CameraImage& image, CameraImage& keep) {
  if (image.Format() != ImagePixelFormat::Grayscale && image.Format() != ImagePixelFormat::Nv21) {
    keep = image.ConvertedTo(ImagePixelFormat::Grayscale);
    return {keep.Height(), keep.Width(), CV_8UC1, keep.Row(0), static_cast<size_t>(keep.Stride())};
  }
  // NV21 begins with its grey plane.
  return {image.Height(), image.Width(), CV_8UC1, const_cast<uint8_t*>(image.Row(0)),
          static_cast<size_t>(image.Stride())};
}

cv::Matx33d ToMatx(const Homography& h) { return cv::Matx33d(h.data()); }

Homography FromMatx(const cv::Matx33d& m) {
  Homography h;
  for (int i = 0; i < 9; ++i) h[i] = m.val[i] / m.val[8];
  return h;
}

/// From the pixels of a copy of the target picture of `size` to the author's, pixel centres kept.
cv::Matx33d ToOriginal(const DatasetTarget& target, cv::Size size) {
  const double sx = static_cast<double>(target.pictureWidth) / size.width;
  const double sy = static_cast<double>(target.pictureHeight) / size.height;
  return {sx, 0, 0.5 * sx - 0.5, 0, sy, 0.5 * sy - 0.5, 0, 0, 1};
}

/// The sighting is a plausible view of a flat picture: convex, in front, and not vanishingly
/// small or absurdly stretched.
bool IsPlausible(const cv::Matx33d& h, cv::Size picture, cv::Size image) {
  std::vector<cv::Point2d> corners = {{0, 0},
                                      {picture.width - 1.0, 0},
                                      {picture.width - 1.0, picture.height - 1.0},
                                      {0, picture.height - 1.0}};
  for (const auto& corner : corners) {
    if (h(2, 0) * corner.x + h(2, 1) * corner.y + h(2, 2) <= 0) return false;
  }
  cv::perspectiveTransform(corners, corners, h);
  std::vector<cv::Point2f> quad(corners.begin(), corners.end());
  if (!cv::isContourConvex(quad)) return false;
  const double area = cv::contourArea(quad);
  if (area < 0.002 * image.area()) return false;
  double shortest = 1e18;
  double longest = 0;
  for (int i = 0; i < 4; ++i) {
    const double edge = cv::norm(corners[i] - corners[(i + 1) % 4]);
    shortest = std::min(shortest, edge);
    longest = std::max(longest, edge);
  }
  return shortest > 8 && longest < 20 * shortest;
}

struct Match {
  int query;
  int train;
};

int Distance(const uint64_t* a, const uint64_t* b) {
  return std::popcount(a[0] ^ b[0]) + std::popcount(a[1] ^ b[1]) + std::popcount(a[2] ^ b[2]) +
         std::popcount(a[3] ^ b[3]);
}

/// Each camera descriptor's nearest among the view's, kept when it is clearly nearer than the
/// next (the ratio test), so that repeated texture does not vote.
void MatchUnique(const cv::Mat& query, const cv::Mat& train, std::vector<Match>& matches) {
  static_assert(ImageFeatureSettings::kDescriptorBytes == 4 * sizeof(uint64_t));
  matches.clear();
  for (int q = 0; q < query.rows; ++q) {
    const auto* a = query.ptr<uint64_t>(q);
    int nearest = INT32_MAX;
    int next = INT32_MAX;
    int index = -1;
    for (int t = 0; t < train.rows; ++t) {
      const int distance = Distance(a, train.ptr<uint64_t>(t));
      if (distance < next) {
        if (distance < nearest) {
          next = nearest;
          nearest = distance;
          index = t;
        } else {
          next = distance;
        }
      }
    }
    if (index >= 0 && nearest < kRatio * next) matches.push_back({q, index});
  }
}

}  // namespace

void KeepVisionOnCallingThreads() { cv::setNumThreads(0); }

struct ImageDetector::State {
  DatasetTarget target;
  cv::Ptr<cv::ORB> orb;
  cv::Mat picture;
  cv::Matx33d storedToOriginal;
  /// The picture that the camera's is aligned with, smaller: alignment costs by its pixels.
  cv::Mat aligning;
  cv::Matx33d aligningToOriginal;
  /// Each view's descriptors and target positions.
  struct Group {
    cv::Mat descriptors;
    std::vector<cv::Point2f> onTarget;
  };
  std::vector<Group> groups;
  cv::Size pictureSize;
};

ImageDetector::ImageDetector(DatasetTarget target) : _state(std::make_unique<State>()) {
  if (target.kind != TargetKind::Image || target.features.empty() || target.picture.IsEmpty() ||
      target.descriptorBytes != Settings::kDescriptorBytes) {
    throw ArgumentError("The detector needs an image target with its features and picture.");
  }
  State& state = *_state;
  state.target = std::move(target);
  const DatasetTarget& t = state.target;
  state.orb = cv::ORB::create(Settings::kCameraFeatures, Settings::kLevelScale, Settings::kLevels,
                              31, 0, 2, cv::ORB::HARRIS_SCORE, 31, Settings::kFastThreshold);
  state.picture =
      cv::Mat(t.picture.Height(), t.picture.Width(), CV_8UC1,
              const_cast<uint8_t*>(t.picture.Row(0)), static_cast<size_t>(t.picture.Stride()));
  state.storedToOriginal = ToOriginal(t, {t.picture.Width(), t.picture.Height()});
  state.pictureSize = {t.pictureWidth, t.pictureHeight};
  const double shrink = std::max(
      1.0, std::max(state.picture.cols, state.picture.rows) / static_cast<double>(kAligningSide));
  cv::resize(state.picture, state.aligning,
             {static_cast<int>(std::lround(state.picture.cols / shrink)),
              static_cast<int>(std::lround(state.picture.rows / shrink))},
             0, 0, cv::INTER_AREA);
  state.aligningToOriginal = ToOriginal(t, state.aligning.size());
  const int groups = std::ranges::max(t.features, {}, &Feature::group).group + 1;
  state.groups.resize(groups);
  std::vector<std::vector<int>> members(groups);
  for (int i = 0; i < std::ssize(t.features); ++i) {
    const int group = t.features[i].group;
    if (group < 0) throw ArgumentError("A feature of the target has no view.");
    members[group].push_back(i);
  }
  for (int group = 0; group < groups; ++group) {
    auto& into = state.groups[group];
    into.descriptors.create(static_cast<int>(members[group].size()), Settings::kDescriptorBytes,
                            CV_8UC1);
    for (int row = 0; row < std::ssize(members[group]); ++row) {
      const int index = members[group][row];
      std::copy_n(t.descriptors.begin() + static_cast<ptrdiff_t>(index) * t.descriptorBytes,
                  t.descriptorBytes, into.descriptors.ptr(row));
      into.onTarget.emplace_back(t.features[index].x, t.features[index].y);
    }
  }
}

ImageDetector::~ImageDetector() = default;
ImageDetector::ImageDetector(ImageDetector&&) noexcept = default;
ImageDetector& ImageDetector::operator=(ImageDetector&&) noexcept = default;

const DatasetTarget& ImageDetector::Target() const { return _state->target; }

std::optional<ImageSighting> ImageDetector::Detect(const CameraImage& image) const {
  const State& state = *_state;
  CameraImage converted;
  const cv::Mat grey = Grey(image, converted);
  std::vector<cv::KeyPoint> points;
  cv::Mat descriptors;
  state.orb->detectAndCompute(grey, cv::noArray(), points, descriptors);
  if (points.size() < kLeastInliers) return std::nullopt;

  // The views vote in turn, straight on first, each with its own matches; the view that explains
  // the most wins, and the matches of every view tried that agree with it refine it. A clear
  // winner ends the search early.
  std::vector<cv::Point2f> allTarget;
  std::vector<cv::Point2f> allSeen;
  cv::Matx33d best;
  int bestInliers = 0;
  std::vector<Match> matches;
  for (const auto& group : state.groups) {
    if (group.descriptors.rows < 2) continue;
    MatchUnique(descriptors, group.descriptors, matches);
    std::vector<cv::Point2f> onTarget;
    std::vector<cv::Point2f> seen;
    for (const Match& match : matches) {
      onTarget.push_back(group.onTarget[match.train]);
      seen.push_back(points[match.query].pt);
    }
    allTarget.insert(allTarget.end(), onTarget.begin(), onTarget.end());
    allSeen.insert(allSeen.end(), seen.begin(), seen.end());
    if (std::ssize(onTarget) < kLeastInliers) continue;
    cv::Mat mask;
    const cv::Mat h = cv::findHomography(onTarget, seen, cv::RHO, kInlierPixels, mask, 2000, 0.995);
    if (h.empty()) continue;
    const int inliers = cv::countNonZero(mask);
    if (inliers > bestInliers) {
      bestInliers = inliers;
      best = cv::Matx33d(h);
    }
    if (bestInliers >= kClearWinner) break;
  }
  if (bestInliers < kLeastInliers || !IsPlausible(best, state.pictureSize, grey.size())) {
    return std::nullopt;
  }

  std::vector<cv::Point2f> agreeing;
  std::vector<cv::Point2f> agreeingSeen;
  std::vector<cv::Point2f> projected;
  cv::perspectiveTransform(allTarget, projected, best);
  for (size_t i = 0; i < allTarget.size(); ++i) {
    if (cv::norm(projected[i] - allSeen[i]) < kInlierPixels) {
      agreeing.push_back(allTarget[i]);
      agreeingSeen.push_back(allSeen[i]);
    }
  }
  if (agreeing.size() >= 8) {
    const cv::Mat refit = cv::findHomography(agreeing, agreeingSeen, 0);
    if (!refit.empty()) best = cv::Matx33d(refit);
  }

  // Align the target picture itself with the camera's: sub-pixel, and a check that it is there.
  cv::Matx33f warp = best * state.aligningToOriginal;
  double correlation = 0;
  try {
    correlation = cv::findTransformECC(
        state.aligning, grey, warp, cv::MOTION_HOMOGRAPHY,
        cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 1e-4), cv::noArray(),
        5);
  } catch (const cv::Exception&) {
    // The alignment diverged: what the features found is not the target after all, or is too
    // little of it.
    return std::nullopt;
  }
  if (correlation < kLeastCorrelation) return std::nullopt;
  const cv::Matx33d aligned = cv::Matx33d(warp) * state.aligningToOriginal.inv();
  if (!IsPlausible(aligned, state.pictureSize, grey.size())) return std::nullopt;
  return ImageSighting{FromMatx(aligned), static_cast<int>(agreeing.size())};
}

}  // namespace miravo::tracking

namespace miravo::tracking {
namespace {

constexpr int kFollowedPoints = 200;
constexpr int kLeastFollowed = 12;
const cv::Size kFlowWindow(21, 21);
constexpr int kFlowLevels = 3;
/// Pixels round the followed points that the correction compares.
constexpr int kMargin = 12;
/// The correction settles each point against the target picture to a hundredth of a pixel, over
/// a window wide enough that the sensor's noise averages out.
const cv::Size kCorrectionWindow(21, 21);
const cv::TermCriteria kCorrectionStop(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 0.01);

/// Where `toImage` shows a picture of `picture`'s size in one of `image`'s: 255 there, 0 elsewhere.
cv::Mat Outline(const cv::Matx33d& toImage, cv::Size picture, cv::Size image) {
  std::vector<cv::Point2d> corners = {{0, 0},
                                      {picture.width - 1.0, 0},
                                      {picture.width - 1.0, picture.height - 1.0},
                                      {0, picture.height - 1.0}};
  cv::perspectiveTransform(corners, corners, toImage);
  std::vector<cv::Point> outline;
  outline.reserve(corners.size());
  for (const auto& corner : corners) {
    outline.emplace_back(static_cast<int>(std::lround(corner.x)),
                         static_cast<int>(std::lround(corner.y)));
  }
  cv::Mat inside = cv::Mat::zeros(image, CV_8UC1);
  cv::fillConvexPoly(inside, outline, cv::Scalar(255));
  return inside;
}

/// Added to the spreads of greys that the light is measured by, so that a plain patch is not
/// stretched to the sensor's noise.
constexpr double kLeastSpread = 4;

/// `picture`, the target warped to where the camera shows it, in the camera's light: its greys
/// over the target's outline `inside` mapped onto the camera's, mean to mean and spread to spread.
/// Sun and lamps scale and shift the camera's greys from the stored picture's: compared raw, most
/// of a window's difference is light, which the correction takes for motion and settles pixels
/// off, so that on a still view half the points can disagree.
cv::Mat InCameraLight(const cv::Mat& picture, const cv::Mat& camera, const cv::Mat& inside) {
  const int count = cv::countNonZero(inside);
  if (count == 0) return picture;
  // Over the outline only, without a mask, which the library measures slowly: black outside it,
  // a picture's sums are its outline's.
  const auto measure = [&](const cv::Mat& grey) {
    cv::Mat outlined;
    cv::bitwise_and(grey, inside, outlined);
    cv::Scalar mean;
    cv::Scalar spread;
    cv::meanStdDev(outlined, mean, spread);
    const double share = static_cast<double>(outlined.total()) / count;
    const double inMean = mean[0] * share;
    const double inSquares = (spread[0] * spread[0] + mean[0] * mean[0]) * share;
    return std::pair{inMean, std::sqrt(std::max(inSquares - inMean * inMean, 0.0))};
  };
  const auto [pictureMean, pictureSpread] = measure(picture);
  const auto [cameraMean, cameraSpread] = measure(camera);
  const double gain = (cameraSpread + kLeastSpread) / (pictureSpread + kLeastSpread);
  cv::Mat lit;
  picture.convertTo(lit, CV_8U, gain, cameraMean - gain * pictureMean);
  return lit;
}

}  // namespace

struct ImageFollower::State {
  cv::Mat picture;
  cv::Matx33d storedToOriginal;
  cv::Size pictureSize;
  /// Corners of the target worth following, in the author's pixels and in the stored picture's.
  std::vector<cv::Point2f> onTarget;
  std::vector<cv::Point2f> onStored;
  cv::Matx33d homography;
  cv::Mat previous;
  /// The previous picture's pyramid, which following into the next picture reuses.
  std::vector<cv::Mat> previousPyramid;
  std::vector<cv::Point2f> previousPoints;
  bool following = false;
};

ImageFollower::ImageFollower(const DatasetTarget& target) : _state(std::make_unique<State>()) {
  if (target.picture.IsEmpty()) throw ArgumentError("The follower needs the target's picture.");
  State& state = *_state;
  state.picture = cv::Mat(target.picture.Height(), target.picture.Width(), CV_8UC1,
                          const_cast<uint8_t*>(target.picture.Row(0)),
                          static_cast<size_t>(target.picture.Stride()))
                      .clone();
  state.storedToOriginal = ToOriginal(target, {target.picture.Width(), target.picture.Height()});
  state.pictureSize = {target.pictureWidth, target.pictureHeight};
  cv::goodFeaturesToTrack(state.picture, state.onStored, kFollowedPoints, 0.01,
                          std::max(state.picture.cols, state.picture.rows) / 40.0);
  if (!state.onStored.empty()) {
    cv::perspectiveTransform(state.onStored, state.onTarget, state.storedToOriginal);
  }
}

ImageFollower::~ImageFollower() = default;
ImageFollower::ImageFollower(ImageFollower&&) noexcept = default;
ImageFollower& ImageFollower::operator=(ImageFollower&&) noexcept = default;

bool ImageFollower::IsFollowing() const { return _state->following; }

void ImageFollower::Stop() {
  _state->following = false;
  _state->previous.release();
  _state->previousPyramid.clear();
  _state->previousPoints.clear();
}

void ImageFollower::Start(const CameraImage& image, const ImageSighting& sighting) {
  State& state = *_state;
  CameraImage converted;
  state.previous = Grey(image, converted).clone();
  cv::buildOpticalFlowPyramid(state.previous, state.previousPyramid, kFlowWindow, kFlowLevels);
  state.homography = ToMatx(sighting.homography);
  state.following = state.onTarget.size() >= kLeastFollowed;
  if (state.following) {
    cv::perspectiveTransform(state.onTarget, state.previousPoints, state.homography);
  }
}

std::optional<ImageSighting> ImageFollower::Follow(const CameraImage& image) {
  State& state = *_state;
  if (!state.following) return std::nullopt;
  CameraImage converted;
  const cv::Mat grey = Grey(image, converted);
  const auto lose = [&] {
    state.following = false;
    return std::nullopt;
  };
  if (grey.size() != state.previous.size()) return lose();

  // Where the points went since the last picture.
  std::vector<cv::Mat> pyramid;
  cv::buildOpticalFlowPyramid(grey, pyramid, kFlowWindow, kFlowLevels);
  std::vector<cv::Point2f> moved;
  std::vector<uint8_t> found;
  std::vector<float> errors;
  const cv::TermCriteria stop(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03);
  cv::calcOpticalFlowPyrLK(state.previousPyramid, pyramid, state.previousPoints, moved, found,
                           errors, kFlowWindow, kFlowLevels, stop);
  std::vector<cv::Point2f> from;
  std::vector<cv::Point2f> to;
  for (size_t i = 0; i < moved.size(); ++i) {
    if (found[i] != 0) {
      from.push_back(state.onTarget[i]);
      to.push_back(moved[i]);
    }
  }
  if (std::ssize(from) < kLeastFollowed) return lose();
  const cv::Mat predicted = cv::findHomography(from, to, cv::RANSAC, 3);
  if (predicted.empty()) return lose();

  // Against the target picture itself, warped to where it now is, so that no error builds up
  // from frame to frame. Only the part of the picture round the points is compared, and the
  // target's in the camera's light.
  const cv::Matx33d guess(predicted);
  std::vector<cv::Point2f> expected;
  cv::perspectiveTransform(state.onTarget, expected, guess);
  const cv::Rect around = (cv::boundingRect(expected) + cv::Size(2 * kMargin, 2 * kMargin) -
                           cv::Point(kMargin, kMargin)) &
                          cv::Rect(0, 0, grey.cols, grey.rows);
  if (around.width < 2 * kMargin || around.height < 2 * kMargin) return lose();
  const cv::Matx33d shift(1, 0, -around.x, 0, 1, -around.y, 0, 0, 1);
  cv::Mat warped;
  cv::warpPerspective(state.picture, warped, shift * guess * state.storedToOriginal, around.size(),
                      cv::INTER_LINEAR, cv::BORDER_CONSTANT);
  std::vector<cv::Point2f> local(expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    local[i] =
        expected[i] - cv::Point2f(static_cast<float>(around.x), static_cast<float>(around.y));
  }
  std::vector<cv::Point2f> corrected = local;
  const cv::Mat outline =
      Outline(shift * guess * state.storedToOriginal, state.picture.size(), around.size());
  cv::calcOpticalFlowPyrLK(InCameraLight(warped, grey(around), outline), grey(around), local,
                           corrected, found, errors, kCorrectionWindow, 1, kCorrectionStop,
                           cv::OPTFLOW_USE_INITIAL_FLOW);
  for (auto& point : corrected) {
    point += cv::Point2f(static_cast<float>(around.x), static_cast<float>(around.y));
  }
  from.clear();
  to.clear();
  for (size_t i = 0; i < corrected.size(); ++i) {
    const bool inside = expected[i].x >= 0 && expected[i].y >= 0 && expected[i].x < grey.cols &&
                        expected[i].y < grey.rows;
    if (found[i] != 0 && inside) {
      from.push_back(state.onTarget[i]);
      to.push_back(corrected[i]);
    }
  }
  if (std::ssize(from) < kLeastFollowed) return lose();
  cv::Mat mask;
  const cv::Mat fitted = cv::findHomography(from, to, cv::RANSAC, 2, mask);
  if (fitted.empty()) return lose();
  const int inliers = cv::countNonZero(mask);
  const cv::Matx33d homography(fitted);
  // A picture that no longer shows the target (covered, black, another scene) agrees poorly.
  if (inliers < kLeastFollowed || inliers * 2 < std::ssize(from) ||
      !IsPlausible(homography, state.pictureSize, grey.size())) {
    return lose();
  }
  state.homography = homography;
  state.previous = grey.clone();
  state.previousPyramid = std::move(pyramid);
  cv::perspectiveTransform(state.onTarget, state.previousPoints, homography);
  return ImageSighting{FromMatx(homography), inliers};
}

}  // namespace miravo::tracking
