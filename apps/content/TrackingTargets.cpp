/*
 * Makes tracking datasets from a picture or from posed photos, and tries a dataset out on single
 * photos. Both makers read their pictures, have the tracking library build one target, write it
 * through `WriteOne` and also return it. `Locate` reads a dataset back, picks the area localiser
 * or the image detector by the kind of its first target, and passes on one JSON line per photo.
 * Either way a line holds `found` and `ms`; the pose follows only when there is one.
 */
#include "apps/content/TrackingTargets.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>

#include "platform/core/base/Format.h"
#include "platform/tracking/area/AreaLocaliser.h"
#include "platform/tracking/area/AreaMapBuilder.h"
#include "platform/tracking/area/PosedPhotos.h"
#include "platform/tracking/camera/CameraFiles.h"
#include "platform/tracking/image/ImageDetector.h"
#include "platform/tracking/image/ImageTarget.h"

namespace miravo::content {
namespace {

using Json = nlohmann::ordered_json;

/// To `digits` decimals, as the nearest double prints.
double Round(double value, int digits) {
  // For 12.3456 and one digit, 123.456 is rounded to 123 and gives 12.3.
  const double scale = std::pow(10.0, digits);
  return std::round(value * scale) / scale;
}

Json LocateImage(const tracking::ImageDetector& detector, const tracking::CameraImage& photo,
                 tracking::Intrinsics intrinsics) {
  // Only the detection is timed, not the pose worked out from it below.
  const auto start = std::chrono::steady_clock::now();
  const auto sighting = detector.Detect(photo);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  Json result = {{"found", false}, {"ms", Round(ms, 1)}};
  if (!sighting) return result;

  const tracking::DatasetTarget& target = detector.Target();
  // The photo's size replaces the caller's; `intrinsics` is a copy, so the next photo starts from
  // the caller's values again.
  intrinsics.width = photo.Width();
  intrinsics.height = photo.Height();
  const auto pose =
      tracking::PoseFromHomography(sighting->homography, intrinsics, target.pictureWidth,
                                   target.pictureHeight, {target.size.x, target.size.y});
  // A sighting whose homography yields no pose counts as not found; `found` is still false from
  // above.
  if (!pose) return result;
  result["found"] = true;
  result["R"] = pose->rotation;
  result["t"] = {pose->translation.x, pose->translation.y, pose->translation.z};
  Json corners = Json::array();
  // The corners are rounded to hundredths of a pixel, while the pose is passed on unrounded.
  for (const glm::dvec2& corner :
       tracking::ProjectCorners(sighting->homography, target.pictureWidth, target.pictureHeight)) {
    corners.push_back({Round(corner.x, 2), Round(corner.y, 2)});
  }
  result["corners"] = corners;
  return result;
}

Json LocateInArea(const tracking::AreaLocaliser& localiser, const tracking::CameraImage& photo,
                  tracking::Intrinsics intrinsics) {
  intrinsics.width = photo.Width();
  intrinsics.height = photo.Height();
  // The localiser gives the pose itself, so here the time includes it.
  const auto start = std::chrono::steady_clock::now();
  const auto sighting = localiser.Locate(photo, intrinsics);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  Json result = {{"found", sighting.has_value()}, {"ms", Round(ms, 1)}};
  if (sighting) {
    result["R"] = sighting->pose.rotation;
    const auto& t = sighting->pose.translation;
    result["t"] = {t.x, t.y, t.z};
  }
  return result;
}

/// Writes the dataset of the one target, into a folder made if need be.
void WriteOne(const tracking::DatasetTarget& target, const std::filesystem::path& out) {
  // A bare file name has an empty parent path, and then there is no folder to make.
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
  tracking::WriteDataset({{target}}, out);
}

}  // namespace

tracking::DatasetTarget MakeAreaTargetDataset(const std::filesystem::path& photos, std::string name,
                                              const std::filesystem::path& out, TargetKind kind) {
  // Checked first, so that a wrong kind is refused before any photo is read.
  if (!HasSpatialFeatures(kind)) {
    throw ArgumentError(
        Format("A target of kind {0} is not made from posed photos.", static_cast<int>(kind)));
  }
  const auto posed = tracking::ReadPosedPhotos(photos);
  // Filled in the order of `posed`, so that `pictures[i]` is the picture of `posed[i]`.
  std::vector<tracking::CameraImage> pictures;
  pictures.reserve(posed.size());
  for (const auto& photo : posed) pictures.push_back(tracking::ReadCameraImage(photo.file));
  auto target = tracking::BuildAreaTarget(std::move(name), posed, pictures);
  // Set before writing, so that the file and the returned target agree on the kind.
  target.kind = kind;
  WriteOne(target, out);
  return target;
}

tracking::DatasetTarget MakeImageTargetDataset(const std::filesystem::path& picture,
                                               std::string name, double widthMetres,
                                               const std::filesystem::path& out) {
  tracking::DatasetTarget target =
      tracking::MakeImageTarget(tracking::ReadCameraImage(picture), std::move(name), widthMetres);
  WriteOne(target, out);
  return target;
}

void Locate(const std::filesystem::path& dataset, const std::vector<std::filesystem::path>& photos,
            const tracking::Intrinsics& intrinsics,
            const std::function<void(std::string_view)>& line) {
  const tracking::Dataset read = tracking::ReadDataset(dataset);
  if (read.targets.empty()) {
    throw tracking::DatasetError(Format("{0}: the dataset holds no target.", dataset.string()));
  }
  // Further targets of the dataset are passed over.
  const tracking::DatasetTarget& target = read.targets.front();
  // The time reported is the detector's on one thread, as it runs in the app.
  tracking::KeepVisionOnCallingThreads();
  if (HasSpatialFeatures(target.kind)) {
    // Built once for all photos, so its set-up is not part of any `ms`.
    const tracking::AreaLocaliser localiser(target);
    for (const auto& photo : photos) {
      // The ordered JSON keeps its members as they were added, so each line begins with `photo`.
      Json result = {{"photo", photo.string()}};
      result.update(LocateInArea(localiser, tracking::ReadCameraImage(photo), intrinsics));
      line(result.dump());
    }
    return;
  }
  const tracking::ImageDetector detector(target);
  for (const auto& photo : photos) {
    Json result = {{"photo", photo.string()}};
    result.update(LocateImage(detector, tracking::ReadCameraImage(photo), intrinsics));
    line(result.dump());
  }
}

}  // namespace miravo::content
