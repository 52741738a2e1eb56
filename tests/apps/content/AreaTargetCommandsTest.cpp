/*
 * Tests the making of an area target from posed photos and the locating of new photos in it, from
 * end to end through files. A rendered room stands in for a real one, so the pose of each photo is
 * known exactly and the pose that Locate reports can be measured against it. The dataset written
 * by the first command is the input of the second.
 */
#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <fstream>
#include <numbers>

#include "apps/content/TrackingTargets.h"
#include "platform/render/pictures/PictureFiles.h"
#include "support/AppTest.h"
#include "support/tracking/RenderedRoom.h"

namespace miravo::content {
namespace {

using tracking::RenderedRoom;

class AreaTargetCommandsTest : public AppTest {
 protected:
  // Wraps the grey image as one byte per pixel and passes its stride on, since a row may take more
  // bytes than its width.
  static void WritePicture(const tracking::CameraImage& picture,
                           const std::filesystem::path& file) {
    WritePng(Bitmap(PixelView{picture.Row(0), picture.Width(), picture.Height(), PixelFormat::R8,
                              picture.Stride()}),
             file);
  }

  /// Photos from a ring in the room, in the layout that photogrammetry tools write.
  std::filesystem::path WritePosedPhotos(const RenderedRoom& room) const {
    const auto folder = Folder() / "photos";
    std::filesystem::create_directories(folder / "images");
    const auto camera = RenderedRoom::Camera();
    // Their principal point is measured from the corner of the first pixel.
    std::ofstream(folder / "cameras.txt")
        << fmt::format("# a comment\n1 PINHOLE {} {} {} {} {} {}\n", camera.width, camera.height,
                       camera.fx, camera.fy, camera.cx + 0.5, camera.cy + 0.5);
    std::ofstream images(folder / "images.txt");
    // Twelve photos, 30 degrees apart on a circle of radius 1.2, alternate between two heights.
    // Step 3, for example, has a yaw of 90 and stands at (1.2, -0.2, 0).
    for (int step = 0; step < 12; ++step) {
      const double yaw = step * 30.0;
      const double radians = yaw * std::numbers::pi / 180;
      const auto pose = RenderedRoom::Pose(
          {1.2 * std::sin(radians), step % 2 == 0 ? 0.2 : -0.2, 1.2 * std::cos(radians)}, yaw);
      const auto q = glm::quat_cast(pose.rotation);
      const auto name = fmt::format("{:02}.png", step);
      // Each image takes two lines in this format. The second is for its feature points and stays
      // empty here.
      images << fmt::format("{} {} {} {} {} {} {} {} 1 {}\n\n", step + 1, q.w, q.x, q.y, q.z,
                            pose.translation.x, pose.translation.y, pose.translation.z, name);
      WritePicture(room.Photograph(pose), folder / "images" / name);
    }
    return folder;
  }
};

TEST_F(AreaTargetCommandsTest, MakesAnAreaFromPosedPhotosAndLocatesPhotosInIt) {
  const RenderedRoom room;
  const auto dataset = Folder() / "room.xml";
  const auto target = MakeAreaTargetDataset(WritePosedPhotos(room), "room", dataset);
  EXPECT_EQ(target.kind, tracking::TargetKind::Area);
  EXPECT_TRUE(std::filesystem::exists(Folder() / "room.dat"));

  // This pose is about 0.92 from the centre and so off the ring, which means that no photo of the
  // dataset shows the same view.
  const auto query = RenderedRoom::Pose({-0.6, 0, 0.7}, 200, 12);
  WritePicture(room.Photograph(query), Folder() / "query.png");
  // Another room from the same pose, so that what differs is the room and not the viewpoint.
  WritePicture(RenderedRoom(2).Photograph(query), Folder() / "elsewhere.png");
  std::vector<nlohmann::json> lines;
  const auto camera = RenderedRoom::Camera();
  Locate(dataset, {Folder() / "query.png", Folder() / "elsewhere.png"},
         {camera.fx, camera.fy, camera.cx, camera.cy, 0, 0},
         [&](std::string_view line) { lines.push_back(nlohmann::json::parse(line)); });

  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0]["photo"], (Folder() / "query.png").string());
  // An assertion, because the pose is read next and a photo that was not found has no "R", as the
  // last check shows.
  ASSERT_EQ(lines[0]["found"], true);
  EXPECT_GT(lines[0]["ms"].get<double>(), 0);
  tracking::CameraPose pose;
  pose.rotation = lines[0]["R"].get<std::array<double, 9>>();
  const auto t = lines[0]["t"].get<std::array<double, 3>>();
  pose.translation = {t[0], t[1], t[2]};
  const auto [metres, degrees] = tracking::PoseError(pose, query);
  EXPECT_LT(metres, 0.02);
  EXPECT_LT(degrees, 0.3);
  EXPECT_EQ(lines[1]["found"], false);
  EXPECT_FALSE(lines[1].contains("R"));
}

}  // namespace
}  // namespace miravo::content
