#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/base/Errors.h"
#include "platform/tracking/camera/CameraImage.h"

namespace miravo::tracking {

/// A folder of posed photos that cannot be read. The message names the file and the line.
MIRAVO_ERROR(PosedPhotosError, InvalidDataError);

/// The pinhole camera that took a posed photo, in OpenCV's convention: pixel centres at whole
/// numbers from the top left, y down. Lens distortion is that of OpenCV's model (k1, k2, p1, p2).
struct PhotoCamera {
  glm::ivec2 size{0};
  double fx = 0;
  double fy = 0;
  double cx = 0;
  double cy = 0;
  double k1 = 0;
  double k2 = 0;
  double p1 = 0;
  double p2 = 0;

  bool operator==(const PhotoCamera&) const = default;
};

/// A photo and where it was taken: `rotation * X + translation` maps a point `X` of the photos'
/// frame into the camera's, in OpenCV's axes (x right, y down, z forward).
struct PosedPhoto {
  std::string name;
  std::filesystem::path file;
  PhotoCamera camera;
  glm::dmat3 rotation{1.0};
  glm::dvec3 translation{0.0};
};

/// Reads a folder in COLMAP's text layout: `cameras.txt` (the models SIMPLE_PINHOLE, PINHOLE,
/// SIMPLE_RADIAL, RADIAL and OPENCV), `images.txt` (two lines a photo, the second of which, the
/// photo's 2D points, is ignored) and the pictures in `images/`. Photos come in the file's order.
/// Throws `PosedPhotosError` for a missing file, a malformed line, an unknown camera or model,
/// or a picture that is not there.
std::vector<PosedPhoto> ReadPosedPhotos(const std::filesystem::path& folder);

/// Writes the photos into `folder` in the layout that `ReadPosedPhotos` reads, each picture
/// `pictures[i]` as the PNG file `images/NAME` of `photos[i]`, whose name must be a plain file name
/// (its `file` is not used). Photos with the same camera share one line of `cameras.txt`. Numbers
/// are written so that they read back exactly. Throws `IoError` when it cannot write, and
/// `ArgumentError` for a name that is no plain file name or counts that differ.
void WritePosedPhotos(const std::filesystem::path& folder, const std::vector<PosedPhoto>& photos,
                      const std::vector<CameraImage>& pictures);

}  // namespace miravo::tracking
