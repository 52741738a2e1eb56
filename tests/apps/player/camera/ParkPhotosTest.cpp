#include "player/camera/ParkPhotos.h"
#include "support/PictureTest.h"

namespace miravo {
namespace {

using ParkPhotosTest = PictureTest;

TEST_F(ParkPhotosTest, APhotosPoseProjectsTheParkAsTheParkCameraDoes) {
  Park park;
  const auto spots = PlazaMappingSpots();
  const auto photos = PhotographPark(park, {spots.front(), spots.back()});
  ASSERT_EQ(photos.size(), 2U);
  EXPECT_EQ(photos[1].pose.name, "01.png");
  EXPECT_EQ(photos[1].picture.Width(), park.Camera().Width());
  EXPECT_EQ(park.Walker().Eye(), spots.back().eye);

  int checked = 0;
  // From spots that look in all directions, including the other photo's: the poster corners and
  // the plaza's own corners land where the park camera draws them, or both behind it.
  for (const ParkSpot& spot : {spots.front(), spots[13], spots[27], spots.back()}) {
    park.Walker().Stand(spot.eye, spot.yaw, spot.pitch);
    const ParkCamera::Pose pose = park.Camera().CurrentPose();
    const tracking::PosedPhoto photo = ToPosedPhoto(pose, park.Camera().Intrinsics(), 640, 480);
    std::vector<Vec3> points;
    for (const ParkPoster& poster : Park::Posters()) {
      for (const Vec3& corner : poster.Corners()) points.push_back(corner);
    }
    for (const float x : {-Park::kHalfSide, Park::kHalfSide}) {
      for (const float z : {-Park::kHalfSide, Park::kHalfSide}) points.push_back({x, 0, z});
    }
    for (const Vec3& point : points) {
      // In the photos' frame the park's y is turned round.
      const glm::dvec3 seen =
          photo.rotation * glm::dvec3(point.x, -point.y, point.z) + photo.translation;
      const auto drawn = park.Camera().Project(point, pose);
      ASSERT_EQ(drawn.has_value(), seen.z > 0);
      // Far outside the picture, near the camera's plane, the park's single floats run out.
      if (!drawn || glm::length(*drawn) > 2000) continue;
      EXPECT_NEAR(photo.camera.fx * seen.x / seen.z + photo.camera.cx, drawn->x, 1e-2);
      EXPECT_NEAR(photo.camera.fy * seen.y / seen.z + photo.camera.cy, drawn->y, 1e-2);
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace miravo
