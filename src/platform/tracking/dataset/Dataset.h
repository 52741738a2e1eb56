#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/base/Errors.h"
#include "platform/tracking/camera/CameraImage.h"
#include "platform/tracking/dataset/TargetKind.h"

namespace miravo::tracking {

/// A dataset that is missing, cut short or corrupt. The message begins with the file's path.
MIRAVO_ERROR(DatasetError, Error);

/// One keypoint of a target with where it lies.
struct Feature {
  /// Pixels of the picture it was found in, from the top left, y down. For an image target, pixels
  /// of the target picture.
  float x = 0;
  float y = 0;
  float size = 0;
  float angle = 0;
  float response = 0;
  int32_t octave = 0;
  /// Which view or photo it was found in: features are matched a group at a time.
  int32_t group = 0;
  /// Where it is in the target's own frame, in metres (OpenCV's axes: x right, y down, z into
  /// the scene). For an image target, on its plane z = 0 with the origin at the top left corner.
  glm::vec3 point{0};

  bool operator==(const Feature&) const = default;
};

/// A target as a tracker needs it.
struct DatasetTarget {
  std::string name;
  TargetKind kind = TargetKind::Image;
  /// Its extent in metres: an image target's width and height, an area's bounds.
  glm::vec3 size{0};
  std::vector<Feature> features;
  /// Fixed-size descriptors, `descriptorBytes` each, in the order of `features`.
  int descriptorBytes = 0;
  std::vector<uint8_t> descriptors;
  /// An image target's picture in grey, which aligning and following compare the camera with.
  CameraImage picture;
  /// The picture's width and height as the author gave it; `picture` may be smaller.
  int pictureWidth = 0;
  int pictureHeight = 0;

  bool operator==(const DatasetTarget&) const = default;
};

/// The targets of one dataset, in the order of its description.
struct Dataset {
  std::vector<DatasetTarget> targets;

  /// Null when there is none of that name.
  const DatasetTarget* Find(std::string_view name) const;
};

/// Reads `NAME.xml` and the binary file it names beside it. Throws `DatasetError`, naming the
/// file at fault, when either is missing, unreadable, cut short, does not match its digest, or
/// holds what a dataset cannot. Any thread may call it.
Dataset ReadDataset(const std::filesystem::path& description);

/// Writes `description` (`NAME.xml`) and `NAME.dat` beside it, replacing what was there. Throws
/// `IoError` when it cannot.
void WriteDataset(const Dataset& dataset, const std::filesystem::path& description);

/// The two halves in memory, for readers of downloads and for tests. `dataFile` is the binary
/// file's name as the description must give it; `name` begins every error.
Dataset ParseDataset(std::string_view description, std::string_view data, std::string_view dataFile,
                     std::string_view name);
std::string DescribeDataset(const Dataset& dataset, std::string_view dataFile,
                            std::string_view data);
std::string EncodeDatasetData(const Dataset& dataset);
/// The binary half alone, checked against its length but not against a digest.
Dataset DecodeDatasetData(std::string_view data, std::string_view name);

}  // namespace miravo::tracking
