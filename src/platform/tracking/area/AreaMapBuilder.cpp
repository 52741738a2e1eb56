/*
 * Turns posed photos into an area target by triangulating keypoints that several photos share.
 * Each photo becomes a `View`; `MatchPair` compares the views two by two, and `Tracks` joins the
 * matches into groups that stand for one scene point. `BuildAreaTarget` triangulates each group,
 * drops the sightings that do not fit, and writes one feature with its descriptor for each
 * sighting left. The poses are taken as given and never adjusted, so errors in them cost points or
 * shift them.
 */
#include "platform/tracking/area/AreaMapBuilder.h"

#include <fmt/format.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "platform/tracking/area/AreaFeatures.h"

namespace miravo::tracking {
namespace {

// Matching is brute force, so two full photos cost 36 million descriptor comparisons each way.
constexpr int kFeaturesPerPhoto = 6000;
constexpr float kRatio = 0.8F;
/// Reprojection error allowed, in pixels of a picture 1000 pixels across.
constexpr double kPixelTolerance = 1.5;
/// Rays closer than this make a point whose depth is mostly noise.
constexpr double kMinimumRayAngleDegrees = 1.5;
constexpr int kMinimumPoints = 20;

// One photo with its pose, which takes scene points to the camera's frame, and its intrinsics in
// pixels of the picture given. `pixels`, the keypoints and the rows of `descriptors` share one
// index.
struct View {
  cv::Matx33d rotation;
  cv::Vec3d translation;
  cv::Vec3d centre;
  double fx, fy, cx, cy;
  // `kPixelTolerance` at this picture's size: 6 pixels for one 4000 pixels across.
  double tolerance;
  /// Undistorted keypoint positions, in pixels.
  std::vector<cv::Point2d> pixels;
  AreaFeatures features;
  // A header over the bytes of `features.descriptors`, owning nothing. Moving a view keeps it
  // valid, since the vector's buffer moves along; a copied view would still point into the
  // original's bytes.
  cv::Mat descriptors;

  // A point behind the camera still yields a pixel, mirrored through the centre, so callers must
  // check `depth` as well.
  cv::Point2d Project(const cv::Vec3d& point, double* depth = nullptr) const {
    const cv::Vec3d camera = rotation * point + translation;
    if (depth != nullptr) *depth = camera[2];
    return {fx * camera[0] / camera[2] + cx, fy * camera[1] / camera[2] + cy};
  }
  /// The rows of the projection matrix on coordinates normalised by the intrinsics.
  cv::Matx34d Projection() const {
    cv::Matx34d p;
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) p(row, column) = rotation(row, column);
      p(row, 3) = translation[row];
    }
    return p;
  }
};

View MakeView(const PosedPhoto& photo, const CameraImage& picture) {
  View view;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // The photo's rotation is indexed column first, OpenCV's matrix row first.
      view.rotation(row, column) = photo.rotation[column][row];
    }
    view.translation[row] = photo.translation[row];
  }
  // The camera's place in the scene: the point that the pose takes to zero.
  view.centre = -(view.rotation.t() * view.translation);
  const auto& camera = photo.camera;
  // The picture may be of another size than the calibration, but must have the same proportions,
  // as the width alone sets the scale.
  const double scale = static_cast<double>(picture.Width()) / camera.size.x;
  view.fx = camera.fx * scale;
  view.fy = camera.fy * scale;
  // Whole numbers are pixel centres, so the half pixel is added before scaling and taken off
  // after: 1999.5 in a picture 4000 wide becomes 2000 × 0.5 - 0.5 = 999.5 at half size.
  view.cx = (camera.cx + 0.5) * scale - 0.5;
  view.cy = (camera.cy + 0.5) * scale - 0.5;
  view.tolerance = kPixelTolerance * std::max(picture.Width(), picture.Height()) / 1000.0;
  view.features = DetectAreaFeatures(picture, kFeaturesPerPhoto);

  std::vector<cv::Point2d> distorted;
  distorted.reserve(view.features.keypoints.size());
  for (const auto& keypoint : view.features.keypoints) {
    distorted.emplace_back(keypoint.x, keypoint.y);
  }
  if (camera.k1 != 0 || camera.k2 != 0 || camera.p1 != 0 || camera.p2 != 0) {
    const cv::Matx33d k(view.fx, 0, view.cx, 0, view.fy, view.cy, 0, 0, 1);
    const cv::Vec4d distortion(camera.k1, camera.k2, camera.p1, camera.p2);
    if (!distorted.empty()) {
      // Passing `k` again as the last argument gives pixels; without it the results would be
      // normalised coordinates.
      cv::undistortPoints(distorted, view.pixels, k, distortion, cv::noArray(), k);
    }
  } else {
    view.pixels = std::move(distorted);
  }
  // The features that end up in the target are copied from these keypoints, so they must carry the
  // corrected positions too.
  for (size_t at = 0; at < view.pixels.size(); ++at) {
    view.features.keypoints[at].x = static_cast<float>(view.pixels[at].x);
    view.features.keypoints[at].y = static_cast<float>(view.pixels[at].y);
  }
  view.descriptors = cv::Mat(static_cast<int>(view.features.keypoints.size()), kAreaDescriptorBytes,
                             CV_8U, view.features.descriptors.data());
  return view;
}

/// The point that best fits the observations, by the direct linear method on normalised
/// coordinates.
cv::Vec3d Triangulate(const std::vector<const View*>& views,
                      const std::vector<cv::Point2d>& pixels) {
  // Each view adds two equations that are zero when the point projects exactly onto its pixel: two
  // views make 4 rows, three make 6.
  cv::Mat a(static_cast<int>(2 * views.size()), 4, CV_64F);
  for (size_t at = 0; at < views.size(); ++at) {
    const auto& view = *views[at];
    const auto p = view.Projection();
    const double x = (pixels[at].x - view.cx) / view.fx;
    const double y = (pixels[at].y - view.cy) / view.fy;
    for (int column = 0; column < 4; ++column) {
      a.at<double>(static_cast<int>(2 * at), column) = x * p(2, column) - p(0, column);
      a.at<double>(static_cast<int>(2 * at + 1), column) = y * p(2, column) - p(1, column);
    }
  }
  cv::Mat solution;
  // Finds the unit vector that brings the equations closest to zero, in homogeneous coordinates.
  cv::SVD::solveZ(a, solution);
  const double w = solution.at<double>(3);
  // Nearly parallel rays meet at infinity. All three coordinates are then NaN, so callers need
  // test only the first.
  if (std::abs(w) < 1e-12) return {NAN, NAN, NAN};
  return {solution.at<double>(0) / w, solution.at<double>(1) / w, solution.at<double>(2) / w};
}

// The angle at the point between the rays from both cameras. Rounding can push the cosine of
// nearly equal rays just past 1, where `acos` gives NaN, hence the clamp.
double RayAngleDegrees(const cv::Vec3d& point, const View& a, const View& b) {
  const cv::Vec3d ra = cv::normalize(point - a.centre);
  const cv::Vec3d rb = cv::normalize(point - b.centre);
  return std::acos(std::clamp(ra.dot(rb), -1.0, 1.0)) * 180.0 / CV_PI;
}

/// Keypoint pairs that look alike both ways and fit the two photos' known geometry.
std::vector<std::pair<int, int>> MatchPair(const View& a, const View& b) {
  cv::BFMatcher matcher(cv::NORM_L2);
  std::vector<std::vector<cv::DMatch>> forward;
  std::vector<std::vector<cv::DMatch>> backward;
  matcher.knnMatch(a.descriptors, b.descriptors, forward, 2);
  matcher.knnMatch(b.descriptors, a.descriptors, backward, 2);
  // The index of a clear winner, or -1. Distances 200 and 260 pass, as 200 < 208; 200 and 240 do
  // not, as 192 is the limit. A lone candidate has no rival and is taken as it is.
  const auto best = [](const std::vector<cv::DMatch>& candidates) {
    return candidates.size() == 2 && candidates[0].distance < kRatio * candidates[1].distance
               ? candidates[0].trainIdx
               : (candidates.size() == 1 ? candidates[0].trainIdx : -1);
  };
  std::vector<std::pair<int, int>> pairs;
  for (size_t at = 0; at < forward.size(); ++at) {
    const int other = best(forward[at]);
    // The negative index has to be ruled out first, since `other` then indexes `backward`.
    if (other < 0 || best(backward[static_cast<size_t>(other)]) != static_cast<int>(at)) continue;
    const auto& pa = a.pixels[at];
    const auto& pb = b.pixels[static_cast<size_t>(other)];
    // Tests the geometry without an explicit epipolar line: a false pair usually triangulates to a
    // point that misses its pixels or lies behind a camera. The ray angle is not tested here,
    // since a narrow pair may still link wider ones in a track.
    const auto point = Triangulate({&a, &b}, {pa, pb});
    if (!std::isfinite(point[0])) continue;
    double depthA = 0;
    double depthB = 0;
    if (cv::norm(a.Project(point, &depthA) - pa) > a.tolerance ||
        cv::norm(b.Project(point, &depthB) - pb) > b.tolerance || depthA <= 0 || depthB <= 0) {
      continue;
    }
    pairs.emplace_back(static_cast<int>(at), other);
  }
  return pairs;
}

/// Joins matched keypoints of all photos into tracks, one per scene point.
class Tracks {
 public:
  // Numbers the keypoints of all photos in one run. With 5, 3 and 4 keypoints `_first` is 0, 5, 8,
  // and keypoint 2 of photo 1 is number 7. Each starts as its own root.
  explicit Tracks(const std::vector<View>& views) {
    for (const auto& view : views) {
      _first.push_back(static_cast<int>(_parent.size()));
      _parent.resize(_parent.size() + view.pixels.size());
    }
    std::iota(_parent.begin(), _parent.end(), 0);
  }

  void Join(int viewA, int keypointA, int viewB, int keypointB) {
    const int a = Root(_first[viewA] + keypointA);
    const int b = Root(_first[viewB] + keypointB);
    if (a != b) _parent[a] = b;
  }

  /// Each track as (view, keypoint) pairs, leaving out keypoints that matched nothing.
  std::vector<std::vector<std::pair<int, int>>> Collect() {
    std::map<int, std::vector<std::pair<int, int>>> byRoot;
    for (int view = 0; std::cmp_less(view, _first.size()); ++view) {
      const int end = view + 1 < static_cast<int>(_first.size()) ? _first[view + 1]
                                                                 : static_cast<int>(_parent.size());
      for (int at = _first[view]; at < end; ++at) {
        byRoot[Root(at)].emplace_back(view, at - _first[view]);
      }
    }
    std::vector<std::vector<std::pair<int, int>>> tracks;
    for (auto& [root, members] : byRoot) {
      // A keypoint that was never joined is alone under its own root.
      if (members.size() >= 2) tracks.push_back(std::move(members));
    }
    return tracks;
  }

 private:
  // Follows parents up to the root and links each visited entry to its grandparent, which shortens
  // later walks. So even `Collect` changes `_parent`.
  int Root(int at) {
    while (_parent[at] != at) at = _parent[at] = _parent[_parent[at]];
    return at;
  }

  std::vector<int> _first;
  std::vector<int> _parent;
};

}  // namespace

DatasetTarget BuildAreaTarget(std::string name, const std::vector<PosedPhoto>& photos,
                              const std::vector<CameraImage>& pictures) {
  if (photos.size() < 2 || photos.size() != pictures.size()) {
    throw AreaMapError(
        fmt::format("The area {} needs at least two posed photos with pictures", name));
  }
  std::vector<View> views;
  // `seenBy` and the tracks refer to views by address and index, so the list must stay as it is
  // once filled.
  views.reserve(photos.size());
  for (size_t at = 0; at < photos.size(); ++at) views.push_back(MakeView(photos[at], pictures[at]));

  Tracks tracks(views);
  // Visits each pair once: 100 photos make 4950 pairs.
  for (int a = 0; std::cmp_less(a, views.size()); ++a) {
    for (int b = a + 1; std::cmp_less(b, views.size()); ++b) {
      for (const auto& [ka, kb] : MatchPair(views[a], views[b])) tracks.Join(a, ka, b, kb);
    }
  }

  DatasetTarget target;
  target.name = std::move(name);
  target.kind = TargetKind::Area;
  target.descriptorBytes = kAreaDescriptorBytes;
  cv::Vec3d low(INFINITY, INFINITY, INFINITY);
  cv::Vec3d high(-INFINITY, -INFINITY, -INFINITY);
  int points = 0;
  for (auto track : tracks.Collect()) {
    // A track that holds two keypoints of one photo joined two scene points by mistake.
    std::ranges::sort(track);
    // After sorting, two keypoints of one photo are neighbours, as in (0, 5), (2, 7), (2, 9). The
    // whole track goes, since nothing tells which keypoint is the wrong one.
    if (std::ranges::adjacent_find(track, {}, [](const auto& m) { return m.first; }) !=
        track.end()) {
      continue;
    }
    std::vector<const View*> seenBy;
    std::vector<cv::Point2d> pixels;
    for (const auto& [view, keypoint] : track) {
      seenBy.push_back(&views[view]);
      pixels.push_back(views[view].pixels[keypoint]);
    }
    const auto point = Triangulate(seenBy, pixels);
    if (!std::isfinite(point[0])) continue;
    // The sightings that fit the point. The point itself is not computed again without the others.
    std::vector<std::pair<int, int>> kept;
    for (size_t at = 0; at < track.size(); ++at) {
      double depth = 0;
      if (cv::norm(seenBy[at]->Project(point, &depth) - pixels[at]) <= seenBy[at]->tolerance &&
          depth > 0) {
        kept.push_back(track[at]);
      }
    }
    // One wide pair is enough to fix the depth. For a point 10 units away, 1.5 degrees means
    // cameras about 0.26 units apart.
    double widest = 0;
    for (size_t a = 0; a < kept.size(); ++a) {
      for (size_t b = a + 1; b < kept.size(); ++b) {
        widest =
            std::max(widest, RayAngleDegrees(point, views[kept[a].first], views[kept[b].first]));
      }
    }
    if (kept.size() < 2 || widest < kMinimumRayAngleDegrees) continue;

    ++points;
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], point[axis]);
      high[axis] = std::max(high[axis], point[axis]);
    }
    for (const auto& [view, keypoint] : kept) {
      auto feature = views[view].features.keypoints[keypoint];
      feature.group = view;
      // Every feature of a point gets identical floats, by which `AreaLocaliser` recognises that
      // they belong together.
      feature.point = glm::vec3(glm::dvec3(point[0], point[1], point[2]));
      target.features.push_back(feature);
      const auto* descriptor = views[view].descriptors.ptr<uint8_t>(keypoint);
      target.descriptors.insert(target.descriptors.end(), descriptor,
                                descriptor + kAreaDescriptorBytes);
    }
  }
  // Counts points, not features, of which each point has at least two. Passing this check also
  // means that `low` and `high` are finite below.
  if (points < kMinimumPoints) {
    throw AreaMapError(fmt::format(
        "The photos of the area {} agree on only {} points, and a map needs at least {}: take "
        "photos that overlap more, of a scene with more texture",
        target.name, points, kMinimumPoints));
  }
  target.size = {high[0] - low[0], high[1] - low[1], high[2] - low[2]};
  return target;
}

}  // namespace miravo::tracking
