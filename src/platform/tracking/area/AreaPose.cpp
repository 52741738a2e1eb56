/*
 * Fits a camera pose to pairs of map points and pixels, for localising without a prior as well as
 * for following with one. It picks a first set of inliers, by the guess or by RANSAC, refines the
 * pose on them twice, and refuses the result if too few points fit or they cover too little of the
 * picture. The points must be paired by index, and the pixels must be in the picture size of the
 * intrinsics.
 */
#include "platform/tracking/area/AreaPose.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace miravo::tracking {
namespace {

// The indices of the points that the pose projects to within `tolerance` pixels of where they were
// seen.
std::vector<int> Agreeing(const std::vector<cv::Point3f>& points,
                          const std::vector<cv::Point2f>& pixels, const cv::Matx33d& k,
                          const cv::Vec3d& rotation, const cv::Vec3d& translation,
                          double tolerance) {
  cv::Matx33d r;
  cv::Rodrigues(rotation, r);
  std::vector<int> agreeing;
  for (size_t at = 0; at < points.size(); ++at) {
    const cv::Vec3d camera = r * cv::Vec3d(points[at].x, points[at].y, points[at].z) + translation;
    // Behind the camera the division would still give a plausible pixel.
    if (camera[2] <= 0) continue;
    const double u = k(0, 0) * camera[0] / camera[2] + k(0, 2);
    const double v = k(1, 1) * camera[1] / camera[2] + k(1, 2);
    if (std::hypot(u - pixels[at].x, v - pixels[at].y) <= tolerance) {
      agreeing.push_back(static_cast<int>(at));
    }
  }
  return agreeing;
}

// Given the same indices, picks from points and pixels stay paired.
template <typename T>
std::vector<T> Pick(const std::vector<T>& all, const std::vector<int>& which) {
  std::vector<T> picked;
  picked.reserve(which.size());
  for (const int at : which) picked.push_back(all[static_cast<size_t>(at)]);
  return picked;
}

}  // namespace

std::optional<AreaSighting> FitAreaPose(const std::vector<glm::vec3>& mapPoints,
                                        const std::vector<glm::vec2>& imagePixels,
                                        const Intrinsics& intrinsics, const PoseFitting& fitting) {
  if (std::cmp_less(mapPoints.size(), fitting.minimumInliers)) return std::nullopt;
  std::vector<cv::Point3f> points;
  std::vector<cv::Point2f> pixels;
  points.reserve(mapPoints.size());
  pixels.reserve(imagePixels.size());
  for (const auto& point : mapPoints) points.emplace_back(point.x, point.y, point.z);
  for (const auto& pixel : imagePixels) pixels.emplace_back(pixel.x, pixel.y);
  const cv::Matx33d k(intrinsics.fx, 0, intrinsics.cx, 0, intrinsics.fy, intrinsics.cy, 0, 0, 1);

  cv::Vec3d rotation;
  cv::Vec3d translation;
  if (fitting.guess) {
    const auto& r = fitting.guess->rotation;
    // The pose holds its rotation row by row.
    cv::Rodrigues(cv::Matx33d(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]), rotation);
    translation = {fitting.guess->translation.x, fitting.guess->translation.y,
                   fitting.guess->translation.z};
  }
  // Where enough points still agree with the guess, they are the inliers: drawing them at random
  // again would let the pose hop between near sets from one picture to the next.
  std::vector<int> inliers;
  if (fitting.guess) {
    inliers = Agreeing(points, pixels, k, rotation, translation, fitting.ransacTolerance);
  }
  // Without a guess `inliers` is still empty, so RANSAC runs.
  if (std::cmp_less(inliers.size(), fitting.minimumInliers)) {
    // A guess serves as the start of the iterative solver; without one, poses come from minimal
    // samples. The search may stop before `iterations` once it is 99.9% confident.
    const bool found = cv::solvePnPRansac(
        points, pixels, k, cv::noArray(), rotation, translation, fitting.guess.has_value(),
        fitting.iterations, static_cast<float>(fitting.ransacTolerance), 0.999, inliers,
        fitting.guess ? cv::SOLVEPNP_ITERATIVE : cv::SOLVEPNP_AP3P);
    if (!found || std::cmp_less(inliers.size(), fitting.minimumInliers)) return std::nullopt;
  }

  // Refined on those inliers, then on what fits the refined pose closely, twice over.
  for (int round = 0; round < 2; ++round) {
    cv::solvePnPRefineLM(Pick(points, inliers), Pick(pixels, inliers), k, cv::noArray(), rotation,
                         translation);
    // Chosen from all points, not just the last inliers, so one that the first pose missed can
    // come back.
    inliers = Agreeing(points, pixels, k, rotation, translation, fitting.fitTolerance);
    if (std::cmp_less(inliers.size(), fitting.minimumInliers)) return std::nullopt;
  }

  std::vector<cv::Point2f> hull;
  cv::convexHull(Pick(pixels, inliers), hull);
  // At a spread of 0.08, a picture of 1920 × 1080 needs a hull of 165,888 pixels. Points along one
  // line enclose no area, and would hold the pose poorly.
  if (cv::contourArea(hull) < fitting.minimumSpread * intrinsics.width * intrinsics.height) {
    return std::nullopt;
  }

  cv::Matx33d r;
  cv::Rodrigues(rotation, r);
  AreaSighting sighting;
  // Written row by row: entry 5 is row 1, column 2.
  for (int at = 0; at < 9; ++at) {
    sighting.pose.rotation[static_cast<size_t>(at)] = r(at / 3, at % 3);
  }
  sighting.pose.translation = {translation[0], translation[1], translation[2]};
  // Returns the caller's own values rather than reprojected ones, so the points still compare
  // equal to the map's.
  for (const int at : inliers) {
    sighting.points.push_back(mapPoints[static_cast<size_t>(at)]);
    sighting.pixels.push_back(imagePixels[static_cast<size_t>(at)]);
  }
  return sighting;
}

}  // namespace miravo::tracking
