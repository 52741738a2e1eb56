#include "player/camera/ParkPhotos.h"

#include <fmt/format.h>

#include <fstream>

#include "platform/core/base/Errors.h"
#include "platform/render/pictures/PictureFiles.h"

namespace miravo {
namespace {

/// Turns y round: from the park's axes (y up) to those of posed photos and OpenCV (y down).
const glm::dmat3 kTurnY{1, 0, 0, 0, -1, 0, 0, 0, 1};

}  // namespace

std::vector<ParkSpot> PlazaMappingSpots() {
  // For each wall, two rows across the plaza from it, at 3 and 6 metres, five spots a row, each
  // turned a little towards the wall's middle; heights go from a child's eyes to a raised arm.
  // Then the corners, from nearer the centre. Visitors see the plaza from other places and
  // headings (close before a poster, or anywhere on a walk), and the checks of the maps stand
  // there.
  std::vector<ParkSpot> spots;
  constexpr float kHeights[] = {1.3f, 1.7f, 2.1f};
  for (int wall = 0; wall < 4; ++wall) {
    const float yaw = wall * 90.0f;
    const Quat turn = FromEuler({0, yaw, 0});
    for (int row = 0; row < 2; ++row) {
      const float away = Park::kHalfSide - (row == 0 ? 3.0f : 6.0f);
      for (int column = 0; column < 5; ++column) {
        const float across = (column - 2) * 2.6f;
        const Vec3 ground = turn * Vec3(across, 0, away);
        const float height = kHeights[(wall + row + column) % 3];
        spots.push_back(
            {{ground.x, height, ground.z}, yaw - (column - 2) * 7.0f, row == 0 ? -6.0f : -3.0f});
      }
    }
  }
  for (int corner = 0; corner < 4; ++corner) {
    const float yaw = 45 + corner * 90.0f;
    const Quat turn = FromEuler({0, yaw, 0});
    for (int step = 0; step < 2; ++step) {
      const Vec3 ground = turn * Vec3(step == 0 ? -0.8f : 0.8f, 0, step == 0 ? 1.5f : 3.0f);
      spots.push_back({{ground.x, kHeights[(corner + step) % 3], ground.z},
                       yaw + (step == 0 ? 8.0f : -8.0f),
                       -4.0f});
    }
  }
  return spots;
}

tracking::PosedPhoto ToPosedPhoto(const ParkCamera::Pose& pose, const CameraIntrinsics& camera,
                                  int width, int height) {
  // The camera's axes are the park's turned by `pose.rotation` (Q), with y up. A park point X is
  // S X in the photos' frame, and S Q^T (X - p) in the camera's, with S turning y round.
  const glm::dmat3 toCamera = glm::transpose(glm::dmat3(glm::mat3_cast(pose.rotation)));
  tracking::PosedPhoto photo;
  photo.camera = {
      .size = {width, height}, .fx = camera.fx, .fy = camera.fy, .cx = camera.cx, .cy = camera.cy};
  photo.rotation = kTurnY * toCamera * kTurnY;
  photo.translation = -(kTurnY * toCamera * glm::dvec3(pose.position));
  return photo;
}

std::vector<ParkPhoto> PhotographPark(Park& park, const std::vector<ParkSpot>& spots) {
  std::vector<ParkPhoto> photos;
  photos.reserve(spots.size());
  for (const ParkSpot& spot : spots) {
    park.Walker().Stand(spot.eye, spot.yaw, spot.pitch);
    const auto frame = tracking::FromDeviceFrame(park.Camera().Photograph());
    ParkPhoto photo{ToPosedPhoto(park.Camera().TruePose(), park.Camera().Intrinsics(),
                                 frame.image.Width(), frame.image.Height()),
                    frame.image.ConvertedTo(tracking::ImagePixelFormat::Rgb888)};
    photo.pose.name = fmt::format("{:02}.png", photos.size());
    photos.push_back(std::move(photo));
  }
  return photos;
}

void WritePosters(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::string list;
  for (const ParkPoster& poster : Park::Posters()) {
    WritePng(poster.Picture(), folder / fmt::format("{}.png", poster.name));
    list += fmt::format("{} {}\n", poster.name, poster.size.x);
  }
  const auto file = folder / "posters.txt";
  std::ofstream out(file, std::ios::binary);
  out << list;
  if (!out.flush()) throw IoError(fmt::format("{}: the file cannot be written", file.string()));
}

}  // namespace miravo
