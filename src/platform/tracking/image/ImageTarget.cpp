/*
 * Turns one picture into a dataset target: a grey copy no longer than the set limit, plus ORB
 * features gathered from a table of simulated views of that copy. Each view is a warp of the
 * stored copy, and its corners go back through the inverse warp, then to the given picture's
 * pixels and to metres. Feature positions and the target's stated width and height therefore refer
 * to the given picture, while the kept picture may be smaller. The straight view is handled first,
 * since its corners also decide whether the picture is refused.
 */
#include "platform/tracking/image/ImageTarget.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/base/Format.h"
#include "platform/tracking/image/ImageFeatures.h"

namespace miravo::tracking {
namespace {

using Settings = ImageFeatureSettings;

/// The fewest corners, and the fewest of a 5 × 5 grid of regions holding any, that a target
/// needs to be found from afar and from an angle.
constexpr int kLeastFeatures = 80;
constexpr int kGrid = 5;
constexpr int kLeastRegions = 10;
// Standard deviation of the grey levels, on their scale of 0 to 255.
constexpr double kLeastContrast = 10;

/// How the target is seen from the side: the plane turned about its vertical (yaw) or horizontal
/// (pitch) axis, and how large the view is against the picture.
struct View {
  double yawDegrees;
  double pitchDegrees;
  double scale;
};

// A view's index is stored as its features' `group`, so reordering the table renumbers the groups.
// The straight view at full scale must stay first, because the texture check runs on group 0.
constexpr View kViews[] = {
    {0, 0, 1},     {0, 0, 0.5},    {45, 0, 1},     {-45, 0, 1},     {0, 45, 1},
    {0, -45, 1},   {65, 0, 0.8},   {-65, 0, 0.8},  {0, 65, 0.8},    {0, -65, 0.8},
    {40, 40, 0.8}, {-40, 40, 0.8}, {40, -40, 0.8}, {-40, -40, 0.8},
};

/// From the stored picture's pixels to the view's, fitted into a canvas of `scale` times the
/// picture's longer side.
cv::Matx33d ViewHomography(const View& view, cv::Size picture) {
  const double side = std::max(picture.width, picture.height);
  const double yaw = view.yawDegrees * std::numbers::pi / 180;
  const double pitch = view.pitchDegrees * std::numbers::pi / 180;
  const cv::Matx33d turnY(std::cos(yaw), 0, std::sin(yaw), 0, 1, 0, -std::sin(yaw), 0,
                          std::cos(yaw));
  const cv::Matx33d turnX(1, 0, 0, 0, std::cos(pitch), -std::sin(pitch), 0, std::sin(pitch),
                          std::cos(pitch));
  // Pitch acts first, then yaw.
  const cv::Matx33d rotation = turnY * turnX;
  // A camera two sides away looks at the plane's centre.
  const cv::Matx33d camera(side, 0, 0, 0, side, 0, 0, 0, 1);
  const cv::Matx33d centre(1, 0, -picture.width / 2.0, 0, 1, -picture.height / 2.0, 0, 0, 1);
  // Points of the plane have z = 0, so the rotation's third column drops out and the shift of two
  // sides takes its place. A corner lies at most 0.71 sides from the centre, so its depth stays
  // above 1.29 sides at any tilt and the division by depth is sound.
  const cv::Matx33d plane(rotation(0, 0), rotation(0, 1), 0, rotation(1, 0), rotation(1, 1), 0,
                          rotation(2, 0), rotation(2, 1), 2 * side);
  const cv::Matx33d seen = camera * plane * centre;

  std::vector<cv::Point2d> corners = {{0, 0},
                                      {picture.width - 1.0, 0},
                                      {picture.width - 1.0, picture.height - 1.0},
                                      {0, picture.height - 1.0}};
  cv::perspectiveTransform(corners, corners, seen);
  const cv::Rect2d bounds =
      cv::boundingRect(std::vector<cv::Point2f>(corners.begin(), corners.end()));
  // The camera sees a 640 × 480 picture straight on at half size, 320 wide, so at scale 1 the fit
  // is 640 / 320 = 2 and the whole warp comes back to the identity.
  const double fit = view.scale * side / std::max(bounds.width, bounds.height);
  const cv::Matx33d place(fit, 0, -bounds.x * fit, 0, fit, -bounds.y * fit, 0, 0, 1);
  return place * seen;
}

// Throws at the first of three tests that fails: contrast, number of corners, spread of corners.
// `straight` has to be in the pixels of `grey`, which holds for the first view because its warp
// changes nothing.
void CheckTexture(const cv::Mat& grey, const std::vector<cv::KeyPoint>& straight) {
  cv::Scalar mean;
  cv::Scalar deviation;
  cv::meanStdDev(grey, mean, deviation);
  if (deviation[0] < kLeastContrast) {
    throw PlainPictureError(miravo::Format(
        "The picture is too plain to track: it is nearly one flat tone (contrast {0:F1}, at "
        "least {1} is needed).",
        deviation[0], kLeastContrast));
  }
  if (std::ssize(straight) < kLeastFeatures) {
    throw PlainPictureError(miravo::Format(
        "The picture is too plain to track: it has {0} distinct corners, and at least {1} are "
        "needed. Use a picture with more fine detail.",
        straight.size(), kLeastFeatures));
  }
  bool regions[kGrid][kGrid] = {};
  for (const cv::KeyPoint& point : straight) {
    // In a picture 640 wide, x = 639 gives 4.99 and so column 4. The clamp keeps a point on or
    // past the border inside the array.
    regions[std::clamp(static_cast<int>(point.pt.y * kGrid / grey.rows), 0, kGrid - 1)]
           [std::clamp(static_cast<int>(point.pt.x * kGrid / grey.cols), 0, kGrid - 1)] = true;
  }
  const int covered =
      static_cast<int>(std::count(&regions[0][0], &regions[0][0] + kGrid * kGrid, true));
  if (covered < kLeastRegions) {
    throw PlainPictureError(miravo::Format(
        "The picture is too plain to track: its detail lies in only {0} of {1} regions, and at "
        "least {2} are needed. Detail should spread over most of the picture.",
        covered, kGrid * kGrid, kLeastRegions));
  }
}

}  // namespace

DatasetTarget MakeImageTarget(const CameraImage& picture, std::string name, double widthMetres) {
  // Written as a negation so that NaN is refused too; `widthMetres <= 0` would let it through.
  if (!(widthMetres > 0)) {
    throw ArgumentOutOfRangeError(
        miravo::Format("An image target's width must be positive, not {0}.", widthMetres));
  }
  const CameraImage grey = picture.ConvertedTo(ImagePixelFormat::Grayscale);
  // Wraps the grey pixels without copying them, so `grey` must outlive `original`. The cast is
  // there because cv::Mat takes a mutable pointer; the pixels are only read.
  const cv::Mat original(grey.Height(), grey.Width(), CV_8UC1, const_cast<uint8_t*>(grey.Row(0)),
                         grey.Stride());
  // Never below 1, so small pictures are not enlarged. 4000 × 3000 gives 6.25 and is stored as 640
  // × 480.
  const double shrink = std::max(
      1.0, static_cast<double>(std::max(grey.Width(), grey.Height())) / Settings::kPictureSide);
  cv::Mat stored;
  if (shrink > 1) {
    cv::resize(original, stored,
               cv::Size(static_cast<int>(std::lround(grey.Width() / shrink)),
                        static_cast<int>(std::lround(grey.Height() / shrink))),
               0, 0, cv::INTER_AREA);
  } else {
    // The clone also drops any padding between rows. The span made from `stored` further down
    // needs its rows back to back.
    stored = original.clone();
  }
  // One ratio per axis, because rounding to whole pixels can alter the shape slightly: 1000 × 333
  // is stored as 640 × 213, which gives 1.5625 across and 1.5634 down.
  const double toOriginalX = static_cast<double>(grey.Width()) / stored.cols;
  const double toOriginalY = static_cast<double>(grey.Height()) / stored.rows;

  DatasetTarget target{.name = std::move(name), .kind = TargetKind::Image};
  target.pictureWidth = grey.Width();
  target.pictureHeight = grey.Height();
  const double metresPerPixel = widthMetres / grey.Width();
  target.size = {static_cast<float>(widthMetres),
                 static_cast<float>(metresPerPixel * grey.Height()), 0};
  target.picture = CameraImage(std::span(stored.data, stored.total()), stored.cols, stored.rows,
                               ImagePixelFormat::Grayscale);
  target.descriptorBytes = Settings::kDescriptorBytes;

  const auto orb =
      cv::ORB::create(Settings::kTargetFeaturesPerView, Settings::kLevelScale, Settings::kLevels,
                      31, 0, 2, cv::ORB::HARRIS_SCORE, 31, Settings::kFastThreshold);
  for (int group = 0; group < std::ssize(kViews); ++group) {
    const cv::Matx33d toView = ViewHomography(kViews[group], stored.size());
    const int side =
        static_cast<int>(std::ceil(kViews[group].scale * std::max(stored.cols, stored.rows))) + 1;
    cv::Mat view;
    cv::Mat inside;
    // Repeating the edge pixels around the picture avoids a hard outline against black, which
    // would disturb corners and descriptors near it.
    cv::warpPerspective(stored, view, toView, {side, side}, cv::INTER_AREA, cv::BORDER_REPLICATE);
    // A white picture put through the same warp marks which view pixels show the target. Nearest
    // sampling keeps the mask at 0 or 255.
    cv::warpPerspective(cv::Mat(stored.size(), CV_8UC1, cv::Scalar(255)), inside, toView,
                        {side, side}, cv::INTER_NEAREST);
    // Corners at the picture's edge belong to the border, not to the target.
    cv::erode(inside, inside, cv::Mat(), {-1, -1}, 3);
    std::vector<cv::KeyPoint> points;
    cv::Mat descriptors;
    orb->detectAndCompute(view, inside, points, descriptors);
    if (group == 0) CheckTexture(stored, points);
    // A view without corners is skipped and its group number simply has no features; only the
    // straight view has a minimum.
    if (points.empty()) continue;

    std::vector<cv::Point2d> seen;
    seen.reserve(points.size());
    for (const cv::KeyPoint& point : points) seen.emplace_back(point.pt);
    std::vector<cv::Point2d> onPicture;
    cv::perspectiveTransform(seen, onPicture, toView.inv());
    for (size_t i = 0; i < points.size(); ++i) {
      // Pixel centres: the stored picture's pixel i covers the original's from i·k to (i+1)·k.
      const double x = (onPicture[i].x + 0.5) * toOriginalX - 0.5;
      // With a ratio of 6.25, stored pixel 0 maps to 0.5 × 6.25 - 0.5 = 2.625, the middle of the
      // original pixels it covers.
      const double y = (onPicture[i].y + 0.5) * toOriginalY - 0.5;
      // Only the position is carried back to the picture. Size, angle and octave stay as measured
      // in the tilted view. `point` is in metres from the picture's top left corner, with y down.
      target.features.push_back({.x = static_cast<float>(x),
                                 .y = static_cast<float>(y),
                                 .size = points[i].size,
                                 .angle = points[i].angle,
                                 .response = points[i].response,
                                 .octave = points[i].octave,
                                 .group = group,
                                 .point = {static_cast<float>((x + 0.5) * metresPerPixel),
                                           static_cast<float>((y + 0.5) * metresPerPixel), 0}});
    }
    // Rows come in the order of `points`, so feature n owns the 32 bytes from n × 32. Features and
    // descriptors must be appended together, and none dropped from one list alone.
    target.descriptors.insert(target.descriptors.end(), descriptors.datastart, descriptors.dataend);
  }
  return target;
}

}  // namespace miravo::tracking
