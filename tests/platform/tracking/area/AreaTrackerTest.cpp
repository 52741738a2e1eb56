/*
 * Tests finding and following a camera's pose in a mapped room, without a tracking session in
 * between. Pictures are rendered at known poses, so the answers can be measured against the truth
 * in metres and degrees. A search without a prior comes first; its result starts the follower or
 * locks the tracker, which then goes on from picture to picture. The map and the room come from
 * the base fixture as const references, shared by the tests.
 */
#include <random>

#include "platform/tracking/area/AreaLocaliser.h"
#include "platform/tracking/area/AreaMapBuilder.h"
#include "platform/tracking/area/AreaTracker.h"
#include "platform/tracking/area/RoomArea.h"

namespace miravo::tracking {
namespace {

/// The tracker's own work on pictures: localising one with no prior, following the next ones, and
/// the map it works from.
class AreaTrackerTest : public RoomAreaTest {
 protected:
  static void ExpectNear(const std::optional<AreaSighting>& sighting, const PosedPhoto& truth,
                         double metres, double degrees) {
    // A missing sighting ends this helper before the dereference below, but not the calling test,
    // which is marked as failed and goes on to its next picture.
    ASSERT_TRUE(sighting.has_value());
    const auto [distance, angle] = PoseError(sighting->pose, truth);
    EXPECT_LT(distance, metres);
    EXPECT_LT(angle, degrees);
  }
};

TEST_F(AreaTrackerTest, LocalisesPhotosTakenWhereTheMapWasNot) {
  // Read back from its files, as a tracker has it.
  WriteDataset({{Map()}}, Folder() / "room.xml");
  const AreaLocaliser localiser(ReadDataset(Folder() / "room.xml").targets.at(0));
  const std::vector<PosedPhoto> queries{
      RenderedRoom::Pose({0.3, 0.2, -0.4}, 15),
      RenderedRoom::Pose({-0.6, 0, 0.7}, 200, 12),
      RenderedRoom::Pose({0.9, -0.4, 0.1}, 105, -8),
      RenderedRoom::Pose({-1.5, 0.3, -1.8}, 300),
  };
  for (const auto& query : queries) {
    SCOPED_TRACE(testing::Message() << "yaw of the camera's axis z: " << query.rotation[2][0]);
    ExpectNear(localiser.Locate(Room().Photograph(query), RenderedRoom::Camera()), query, 0.02,
               0.3);
  }
  // The same camera at twice the size, with intrinsics of the smaller.
  const auto large = RenderedRoom::Camera(960, 720);
  // The localiser has to scale the intrinsics to the picture it is given; used as they stand, they
  // would put the pose far outside 2 cm.
  ExpectNear(localiser.Locate(Room().Photograph(queries[0], large), RenderedRoom::Camera()),
             queries[0], 0.02, 0.3);
}

TEST_F(AreaTrackerTest, RefusesPicturesOfAnywhereElse) {
  const AreaLocaliser localiser(Map());
  const auto camera = RenderedRoom::Camera();
  const auto there = RenderedRoom::Pose({0.3, 0.2, -0.4}, 15);

  CameraImage noise(camera.width, camera.height, ImagePixelFormat::Grayscale);
  // The fixed seed gives the same noise on every run, since the standard defines the sequence of
  // mt19937.
  std::mt19937 random(5);
  for (auto& byte : noise.Bytes()) byte = static_cast<uint8_t>(random());
  CameraImage blank(camera.width, camera.height, ImagePixelFormat::Rgba8888);
  std::ranges::fill(blank.Bytes(), 128);

  // Another room, noise, a flat picture and an empty one all have to end in no sighting, not in an
  // exception or a wrong pose.
  for (const auto& picture : {RenderedRoom(2).Photograph(there), noise, blank, CameraImage()}) {
    EXPECT_FALSE(localiser.Locate(picture, camera).has_value());
  }
  EXPECT_THROW(AreaLocaliser(DatasetTarget{.name = "poster", .kind = TargetKind::Image}),
               ArgumentError);
}

TEST_F(AreaTrackerTest, FollowsAWalkWithoutDriftAndLosesABlankPicture) {
  const AreaLocaliser localiser(Map());
  const auto camera = RenderedRoom::Camera();
  const auto pose = [](int step) {
    // A step moves the camera about 2.2 cm and turns it 0.8°; by step 25 it is at x 0.7, z -0.05,
    // with a yaw of 40°. Errors that added up from step to step would leave the 2 cm allowed.
    return RenderedRoom::Pose({0.2 + 0.02 * step, 0.1, -0.3 + 0.01 * step}, 20 + 0.8 * step);
  };
  auto picture = Room().Photograph(pose(0));
  const auto found = localiser.Locate(picture, camera);
  ASSERT_TRUE(found.has_value());

  AreaFollower follower;
  follower.Start(picture, *found);
  for (int step = 1; step <= 25; ++step) {
    SCOPED_TRACE(step);
    picture = Room().Photograph(pose(step));
    ExpectNear(follower.Follow(picture, camera), pose(step), 0.02, 0.3);
  }
  CameraImage blank(camera.width, camera.height, ImagePixelFormat::Grayscale);
  EXPECT_FALSE(follower.Follow(blank, camera).has_value());
  EXPECT_FALSE(follower.IsFollowing());
  // The last good picture does not revive a lost follower: it has to be started again with a new
  // sighting.
  EXPECT_FALSE(follower.Follow(picture, camera).has_value());
}

TEST_F(AreaTrackerTest, TrackerKeepsTheAreaThroughAFullTurn) {
  AreaTracker tracker(Map());
  const auto camera = RenderedRoom::Camera();
  int tracked = 0;
  int detections = 0;
  std::vector<double> errors;
  constexpr int kFrames = 120;
  for (int step = 0; step < kFrames; ++step) {
    // 120 steps of 3° make the full turn, the last at 357°, so the points seen at first leave the
    // picture on the way.
    const auto truth = RenderedRoom::Pose({0.3, 0.1, -0.2}, 3.0 * step);
    const CameraFrame frame{Room().Photograph(truth), camera, step / 30.0};
    auto followed = tracker.Follow(frame);
    // The first frame comes here because nothing is locked yet. Later frames would come here only
    // after a loss, and failed searches count as well, so the check for one detection below covers
    // both.
    if (followed.status == PoseStatus::NoPose) {
      ++detections;
      const auto found = tracker.Detect(frame);
      if (!found) continue;
      tracker.Lock(frame, *found);
      followed.pose = *found;
    }
    ++tracked;
    // A pose maps x to R·x + t, so the camera's centre, which maps to zero, is -Rᵀ·t.
    const glm::dvec3 centre = -(glm::transpose(truth.rotation) * truth.translation);
    // The camera's centre in the area's space of our axes.
    const glm::dvec3 placed = glm::inverse(glm::dmat4(followed.pose.Matrix()))[3];
    errors.push_back(glm::distance(placed, centre * glm::dvec3(1, -1, 1)));
  }
  // In whole numbers this is 117, so three of the 120 frames may go without a pose.
  EXPECT_GE(tracked, kFrames * 98 / 100);
  EXPECT_EQ(detections, 1) << "points are added as others leave the picture";
  // Partial sorting is enough for the median: it puts the right value at the middle place, and a
  // few bad frames cannot move it much.
  std::ranges::nth_element(errors, errors.begin() + errors.size() / 2);
  EXPECT_LT(errors[errors.size() / 2], 0.02);
}

TEST_F(AreaTrackerTest, MapsOnlyPhotosThatAgreeOnEnoughPoints) {
  const auto camera = RenderedRoom::Camera();
  const auto a = RenderedRoom::WithCamera(RenderedRoom::Pose({0, 0, 0}, 0));
  const auto b = RenderedRoom::WithCamera(RenderedRoom::Pose({0.5, 0, 0}, 0));
  CameraImage plain(camera.width, camera.height, ImagePixelFormat::Grayscale);
  std::ranges::fill(plain.Bytes(), 90);

  EXPECT_THROW(BuildAreaTarget("one", {a}, {Room().Photograph(a)}), AreaMapError);
  EXPECT_THAT([&] { BuildAreaTarget("plain", {a, b}, {plain, plain}); },
              ThrowsMessage<AreaMapError>(HasSubstr("agree on only 0 points")));
  // The second photo overlaps the first, but was taken tilted 8° up from its stated pose.
  const auto turned = RenderedRoom::Pose({0.5, 0, 0}, 0, 8);
  // Photo b states a level camera while its picture is the tilted one, so matches between the
  // pictures contradict the stated poses and must not become points.
  EXPECT_THROW(BuildAreaTarget("wrong", {a, b}, {Room().Photograph(a), Room().Photograph(turned)}),
               AreaMapError);
}

}  // namespace
}  // namespace miravo::tracking
