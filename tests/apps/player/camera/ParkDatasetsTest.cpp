#include <nlohmann/json.hpp>

#include "apps/content/TrackingTargets.h"
#include "platform/core/base/DateTime.h"
#include "platform/core/loop/Clock.h"
#include "player/camera/ParkPhotos.h"
#include "support/PictureTest.h"
#include "support/tracking/RenderedRoom.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;

/// Turns y round: from the park's axes to OpenCV's.
const glm::dmat3 kTurnY{1, 0, 0, 0, -1, 0, 0, 0, 1};

/// The sample's datasets as the sample build delivers them, found in park photos taken from where
/// the tours stand, which the maps were not made from.
class ParkDatasetsTest : public PictureTest {
 protected:
  ParkDatasetsTest() {
    // Noon at the park, eight hours ahead of UTC.
    AppWide<Clock>().SetUtcNow(*ParseDateTime("2026-06-01T04:00"));
    _park.emplace();
  }
  ~ParkDatasetsTest() override { _park.reset(); }

  static fs::path Dataset(const std::string& world, const std::string& name) {
    return fs::path(MIRAVO_SAMPLE_CONTENT) / "8.17.0" / world / "Asset/Android" / (name + ".xml");
  }

  /// Photographs the park from each spot and locates the dataset's target in each photo alone.
  std::vector<nlohmann::json> Locate(const fs::path& dataset, const std::vector<ParkSpot>& spots) {
    const auto photos = PhotographPark(*_park, spots);
    std::vector<tracking::PosedPhoto> poses;
    std::vector<tracking::CameraImage> pictures;
    for (const ParkPhoto& photo : photos) {
      poses.push_back(photo.pose);
      pictures.push_back(photo.picture);
    }
    const fs::path folder = Folder() / dataset.stem();
    tracking::WritePosedPhotos(folder, poses, pictures);
    std::vector<fs::path> files;
    for (const auto& pose : poses) files.push_back(folder / "images" / pose.name);
    const CameraIntrinsics& camera = _park->Camera().Intrinsics();
    std::vector<nlohmann::json> lines;
    content::Locate(dataset, files, {camera.fx, camera.fy, camera.cx, camera.cy, 0, 0},
                    [&](std::string_view line) { lines.push_back(nlohmann::json::parse(line)); });
    EXPECT_EQ(lines.size(), spots.size());
    for (size_t at = 0; at < lines.size(); ++at) lines[at]["truth"] = at;
    _photos = photos;
    return lines;
  }

  /// Metres between the located camera and the true one, and degrees between their turns, where
  /// `rotation` and `translation` place the target's frame in the photos' frame.
  std::pair<double, double> Error(const nlohmann::json& line, const glm::dmat3& rotation,
                                  const glm::dvec3& translation) const {
    const auto& truth = _photos.at(line["truth"].get<size_t>()).pose;
    tracking::PosedPhoto target = truth;
    target.rotation = truth.rotation * rotation;
    target.translation = truth.rotation * translation + truth.translation;
    tracking::CameraPose pose;
    pose.rotation = line["R"].get<std::array<double, 9>>();
    const auto t = line["t"].get<std::array<double, 3>>();
    pose.translation = {t[0], t[1], t[2]};
    return tracking::PoseError(pose, target);
  }

  /// Where the located pose puts a point of the target's frame, in the camera's.
  static glm::dvec3 Seen(const nlohmann::json& line, glm::dvec2 onTarget) {
    const auto r = line["R"].get<std::array<double, 9>>();
    const auto t = line["t"].get<std::array<double, 3>>();
    const glm::dmat3 rotation(r[0], r[3], r[6], r[1], r[4], r[7], r[2], r[5], r[8]);
    return rotation * glm::dvec3(onTarget, 0) + glm::dvec3(t[0], t[1], t[2]);
  }

  std::optional<Park> _park;
  std::vector<ParkPhoto> _photos;
};

TEST_F(ParkDatasetsTest, EachPosterIsFoundWhereItHangs) {
  for (const ParkPoster& poster : Park::Posters()) {
    const Quat turn = FromEuler({0, poster.yaw, 0});
    // Straight before it at arm's length, and from two metres off to one side.
    const Vec3 near = poster.centre + turn * Vec3(0, 0, -1);
    const Vec3 aside = poster.centre + turn * Vec3(-0.85f, -0.1f, -1.8f);
    const auto lines = Locate(Dataset("posters", std::string(poster.name)),
                              {{near, poster.yaw, 0}, {aside, poster.yaw + 25, 2}});

    // The picture's frame has its origin at the top left corner, x right and y down as printed,
    // and z into the wall; in the photos' frame, which is the park's with y turned round.
    const glm::dmat3 wall = kTurnY * glm::dmat3(glm::mat3_cast(turn)) * kTurnY;
    const glm::dvec3 topLeft = kTurnY * glm::dvec3(poster.Corners()[0]);
    const glm::dvec2 size = poster.size;
    for (const auto& line : lines) {
      SCOPED_TRACE(std::string(poster.name) + " from spot " + line["truth"].dump());
      ASSERT_TRUE(line["found"].get<bool>());
      const tracking::PosedPhoto& truth = _photos.at(line["truth"].get<size_t>()).pose;
      const auto seen = [&](glm::dvec2 onPoster) { return Seen(line, onPoster); };
      const auto real = [&](glm::dvec2 onPoster) {
        return truth.rotation * (wall * glm::dvec3(onPoster, 0) + topLeft) + truth.translation;
      };
      // Content at the poster's middle stands where the poster hangs, and its corners are where
      // the camera sees them, clockwise from the top left.
      EXPECT_LT(glm::distance(seen(size / 2.0), real(size / 2.0)), 0.01);
      const glm::dvec2 corners[] = {{0, 0}, {size.x, 0}, size, {0, size.y}};
      for (int corner = 0; corner < 4; ++corner) {
        const glm::dvec3 point = real(corners[corner]);
        const glm::dvec2 pixel(truth.camera.fx * point.x / point.z + truth.camera.cx,
                               truth.camera.fy * point.y / point.z + truth.camera.cy);
        const auto found = line["corners"][corner].get<std::array<double, 2>>();
        EXPECT_LT(glm::distance(pixel, glm::dvec2(found[0], found[1])), 3) << corner;
      }
      // Seen straight on, a poster's tilt is the least certain part of its pose.
      EXPECT_LT(Error(line, wall, topLeft).second, 4);
    }
  }
}

/// The plaza's day and night maps, each against photos taken at its time of day from a walk across
/// the plaza and from where the area worlds' visitor stands: before each magic, in each venue zone.
TEST_F(ParkDatasetsTest, ThePlazaIsFoundByDayAndByNightWhereTheCameraStands) {
  const std::vector<ParkSpot> walk = {
      {{0.4f, 1.6f, -0.7f}, 15, 0},   {{-1.2f, 1.5f, 0.9f}, 160, 3}, {{2.5f, 1.65f, 1.2f}, 250, -2},
      {{-3.1f, 1.6f, -3.4f}, 305, 0}, {{0, 1.6f, -2.5f}, 0, 0},      {{1, 1.6f, -0.5f}, 90, 0},
      {{1.5f, 1.6f, 1}, 225, 0}};
  // Each world's day map at noon and its night map at ten at night, park time (UTC + 8 h).
  struct Map {
    const char* world;
    const char* name;
    const char* when;
  };
  const Map maps[] = {{"magic", "Plaza", "2026-06-01T04:00"},
                      {"venue", "VenuePlaza", "2026-06-01T04:00"},
                      {"magic", "PlazaNight", "2026-06-01T14:00"},
                      {"venue", "VenuePlazaNight", "2026-06-01T14:00"}};
  for (const auto& [world, name, when] : maps) {
    // The park takes its light from the clock as it is made.
    AppWide<Clock>().SetUtcNow(*ParseDateTime(when));
    _park.reset();
    _park.emplace();
    for (const auto& line : Locate(Dataset(world, name), walk)) {
      SCOPED_TRACE(std::string(name) + " from spot " + line["truth"].dump());
      ASSERT_TRUE(line["found"].get<bool>());
      // The area's frame is the photos' frame of its maps, which is the park's.
      const auto [metres, degrees] = Error(line, glm::dmat3(1), glm::dvec3(0));
      EXPECT_LT(metres, 0.1);
      EXPECT_LT(degrees, 1);
    }
  }
}

}  // namespace
}  // namespace miravo
