/*
 * Tests the way from posed photos to a followed target in one suite: building a map, localising in
 * it, following, and the same through a tracking session. One map is built before the first test
 * and shared by the rest; pictures are rendered at known poses, which serve as the truth. The
 * session tests write a dataset file, register a loader for its kind, start a camera and create an
 * observer, then feed pictures frame by frame. Maps use OpenCV's axes with y down, observers
 * report with y up, so comparisons between the two flip y.
 */
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

#include "platform/render/drawing/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/tracking/area/AreaLocaliser.h"
#include "platform/tracking/area/AreaMapBuilder.h"
#include "platform/tracking/area/AreaTracker.h"
#include "platform/tracking/session/TargetObserver.h"
#include "platform/tracking/session/TrackingCamera.h"
#include "platform/tracking/session/TrackingSession.h"
#include "support/AppTest.h"
#include "support/tracking/RenderedRoom.h"

namespace miravo::tracking {
namespace {

/// One map for the whole suite: twelve photos from a ring in the middle of the room, each turned
/// 30° from the last, looking outwards.
class AreaTrackingTest : public AppTest {
 protected:
  // GoogleTest runs this once, before the suite's first test, so that the tests share one build of
  // the map. Step 3, for example, has a yaw of 90° and stands at (1.2, -0.2, 0): on the ring of
  // radius 1.2, at the lower of the two alternating heights.
  static void SetUpTestSuite() {
    std::vector<PosedPhoto> photos;
    std::vector<CameraImage> pictures;
    for (int step = 0; step < 12; ++step) {
      const double yaw = step * 30.0;
      const double radians = yaw * std::numbers::pi / 180;
      photos.push_back(RenderedRoom::WithCamera(RenderedRoom::Pose(
          {1.2 * std::sin(radians), step % 2 == 0 ? 0.2 : -0.2, 1.2 * std::cos(radians)}, yaw)));
      pictures.push_back(Room().Photograph(photos.back()));
    }
    _map = new DatasetTarget(BuildAreaTarget("room", photos, pictures));
  }
  // Runs after the last test of the suite; a reference got from Map() must not be used beyond it.
  static void TearDownTestSuite() {
    delete _map;
    _map = nullptr;
  }

  // Built at the first call, which comes from the suite's set-up, and kept to the end of the
  // program. The map and the tests' pictures therefore show the same room.
  static const RenderedRoom& Room() {
    static const RenderedRoom room(1);
    return room;
  }
  static const DatasetTarget& Map() { return *_map; }

  static void ExpectNear(const std::optional<AreaSighting>& sighting, const PosedPhoto& truth,
                         double metres, double degrees) {
    // Returns from the helper alone, so a loop over several pictures carries on after one without
    // a sighting.
    ASSERT_TRUE(sighting.has_value());
    const auto [distance, angle] = PoseError(sighting->pose, truth);
    EXPECT_LT(distance, metres);
    EXPECT_LT(angle, degrees);
  }

  /// Shows the session's camera the pictures of a walk, a frame a step, until `observer` finds its
  /// target and ten frames after; checks it was found once and is tracked, and that `point` of the
  /// target's space (OpenCV's axes) lands where the camera of the last step sees it, with y up.
  static void FollowThroughSession(TargetObserver& observer,
                                   const std::function<CameraImage(const PosedPhoto&)>& photograph,
                                   const std::function<PosedPhoto(int)>& pose,
                                   const glm::dvec3& point) {
    // The handler stays with the observer after this function returns, so it shares ownership of
    // the count; a reference to a local variable would dangle.
    const auto found = std::make_shared<int>(0);
    observer.OnTargetFound.Add(&observer, [found] { ++*found; });
    const auto show = [&](int step) {
      // Timestamps advance by a thirtieth of a second, and the frame that is run right after takes
      // in this picture.
      AppWide<CameraFrames>().Put(
          ToDeviceFrame({photograph(pose(step)), RenderedRoom::Camera(), step / 30.0}));
      RunFrames();
    };
    // At most 20 pictures are shown before the search counts as failed. The step goes on from
    // there, so the walk has no jump between finding and following.
    int step = 0;
    while (!observer.IsFound() && step < 20) show(step++);
    ASSERT_TRUE(observer.IsFound());
    for (const int end = step + 10; step < end; ++step) show(step);
    // Exactly one event in all these frames: a target lost and found again on the way would make
    // it two.
    EXPECT_EQ(*found, 1);
    EXPECT_EQ(observer.Status(), PoseStatus::Tracked);

    // The loop leaves the step one past the last picture shown, hence the minus one.
    const auto truth = pose(step - 1);
    const glm::dvec3 seen = truth.rotation * point + truth.translation;
    // The point goes in with its y negated and comes out with y up, so it is compared with the
    // negated y of the truth. A pose with the flip on one side only would fail here.
    const Vec3 placed = observer.Pose().Matrix() * Vec4(point.x, -point.y, point.z, 1);
    EXPECT_NEAR(placed.x, seen.x, 0.02);
    EXPECT_NEAR(placed.y, -seen.y, 0.02);
    EXPECT_NEAR(placed.z, seen.z, 0.02);
  }

  static Ref<SceneObject> StartSessionWithCamera() {
    const auto object = SceneObject::Create("ARCamera");
    object->AddComponent<Camera>();
    object->AddComponent<TrackingCamera>();
    AppWide<TrackingSession>().Initialize();
    return object;
  }

 private:
  // Static because GoogleTest makes a new fixture object for each test, while the map has to
  // outlive them.
  static inline DatasetTarget* _map = nullptr;
};

TEST_F(AreaTrackingTest, LocalisesPhotosTakenWhereTheMapWasNot) {
  // Read back from its files, as a tracker has it.
  WriteDataset({{Map()}}, Folder() / "room.xml");
  // The search works on the map as the file holds it, so a loss of precision or of descriptors in
  // writing would show up as a wrong pose here.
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
  // The picture is 960 by 720 but the intrinsics belong to the smaller size; the pose comes out
  // right only if they are scaled to the picture.
  ExpectNear(localiser.Locate(Room().Photograph(queries[0], large), RenderedRoom::Camera()),
             queries[0], 0.02, 0.3);
}

TEST_F(AreaTrackingTest, RefusesPicturesOfAnywhereElse) {
  const AreaLocaliser localiser(Map());
  const auto camera = RenderedRoom::Camera();
  const auto there = RenderedRoom::Pose({0.3, 0.2, -0.4}, 15);

  CameraImage noise(camera.width, camera.height, ImagePixelFormat::Grayscale);
  std::mt19937 random(5);
  // The cast keeps the low eight bits of each random number.
  for (auto& byte : noise.Bytes()) byte = static_cast<uint8_t>(random());
  CameraImage blank(camera.width, camera.height, ImagePixelFormat::Rgba8888);
  std::ranges::fill(blank.Bytes(), 128);

  // The first picture has the kind of detail the map has, but from a different room, so it takes
  // more than the presence of features to be accepted.
  for (const auto& picture : {RenderedRoom(2).Photograph(there), noise, blank, CameraImage()}) {
    EXPECT_FALSE(localiser.Locate(picture, camera).has_value());
  }
  // The kind is checked when the localiser is made, so a target of the wrong kind fails there and
  // not at the first picture.
  EXPECT_THROW(AreaLocaliser(DatasetTarget{.name = "poster", .kind = TargetKind::Image}),
               ArgumentError);
}

TEST_F(AreaTrackingTest, FollowsAWalkWithoutDriftAndLosesABlankPicture) {
  const AreaLocaliser localiser(Map());
  const auto camera = RenderedRoom::Camera();
  const auto pose = [](int step) {
    return RenderedRoom::Pose({0.2 + 0.02 * step, 0.1, -0.3 + 0.01 * step}, 20 + 0.8 * step);
  };
  auto picture = Room().Photograph(pose(0));
  const auto found = localiser.Locate(picture, camera);
  ASSERT_TRUE(found.has_value());

  AreaFollower follower;
  // Following needs both the picture and the pose found in it: the next pictures are placed
  // relative to these.
  follower.Start(picture, *found);
  for (int step = 1; step <= 25; ++step) {
    SCOPED_TRACE(step);
    picture = Room().Photograph(pose(step));
    // The comparison is with the true pose of the step, not with the previous answer, so slow
    // drift over the 25 steps is caught too.
    ExpectNear(follower.Follow(picture, camera), pose(step), 0.02, 0.3);
  }
  CameraImage blank(camera.width, camera.height, ImagePixelFormat::Grayscale);
  EXPECT_FALSE(follower.Follow(blank, camera).has_value());
  EXPECT_FALSE(follower.IsFollowing());
  // Shown a good picture again, the follower still answers nothing; only a new Start would bring
  // it back.
  EXPECT_FALSE(follower.Follow(picture, camera).has_value());
}

TEST_F(AreaTrackingTest, TrackerKeepsTheAreaThroughAFullTurn) {
  AreaTracker tracker(Map());
  const auto camera = RenderedRoom::Camera();
  int tracked = 0;
  int detections = 0;
  std::vector<double> errors;
  constexpr int kFrames = 120;
  for (int step = 0; step < kFrames; ++step) {
    const auto truth = RenderedRoom::Pose({0.3, 0.1, -0.2}, 3.0 * step);
    const CameraFrame frame{Room().Photograph(truth), camera, step / 30.0};
    // Follow comes first in each frame, as long as it gives a pose no search is made. On the very
    // first frame it has none, which leads to Detect and Lock.
    auto followed = tracker.Follow(frame);
    if (followed.status == PoseStatus::NoPose) {
      ++detections;
      const auto found = tracker.Detect(frame);
      if (!found) continue;
      tracker.Lock(frame, *found);
      // Follow gave no pose for this frame, so the detected one stands in and the frame's error is
      // measured as well.
      followed.pose = *found;
    }
    ++tracked;
    const glm::dvec3 centre = -(glm::transpose(truth.rotation) * truth.translation);
    // The camera's centre in the area's space of our axes.
    const glm::dvec3 placed = glm::inverse(glm::dmat4(followed.pose.Matrix()))[3];
    errors.push_back(glm::distance(placed, centre * glm::dvec3(1, -1, 1)));
  }
  // 120 · 98 / 100 is 117 in whole numbers.
  EXPECT_GE(tracked, kFrames * 98 / 100);
  EXPECT_EQ(detections, 1) << "points are added as others leave the picture";
  std::ranges::nth_element(errors, errors.begin() + errors.size() / 2);
  // With all 120 frames tracked this is the element at index 60, the median, which has to lie
  // within 2 cm.
  EXPECT_LT(errors[errors.size() / 2], 0.02);
}

TEST_F(AreaTrackingTest, MapsOnlyPhotosThatAgreeOnEnoughPoints) {
  const auto camera = RenderedRoom::Camera();
  const auto a = RenderedRoom::WithCamera(RenderedRoom::Pose({0, 0, 0}, 0));
  const auto b = RenderedRoom::WithCamera(RenderedRoom::Pose({0.5, 0, 0}, 0));
  CameraImage plain(camera.width, camera.height, ImagePixelFormat::Grayscale);
  std::ranges::fill(plain.Bytes(), 90);

  // A lone photo has no second view that could confirm its points.
  EXPECT_THROW(BuildAreaTarget("one", {a}, {Room().Photograph(a)}), AreaMapError);
  EXPECT_THAT([&] { BuildAreaTarget("plain", {a, b}, {plain, plain}); },
              ThrowsMessage<AreaMapError>(HasSubstr("agree on only 0 points")));
  // The second photo overlaps the first, but was taken tilted 8° up from its stated pose.
  const auto turned = RenderedRoom::Pose({0.5, 0, 0}, 0, 8);
  // The stated pose of b and the picture taken 8° higher disagree, so too few matches fit both
  // photos.
  EXPECT_THROW(BuildAreaTarget("wrong", {a, b}, {Room().Photograph(a), Room().Photograph(turned)}),
               AreaMapError);
}

TEST_F(AreaTrackingTest, SessionFindsAndFollowsTheAreaInOurAxes) {
  WriteDataset({{Map()}}, Folder() / "room.xml");
  auto& session = AppWide<TrackingSession>();
  // The kind has to have a tracker before an observer of that kind is created, because the session
  // makes the observer's tracker through this loader.
  session.UseTracker(miravo::TargetKind::Area, AreaTrackerLoader());
  const auto camera = StartSessionWithCamera();
  const auto observer =
      Await(session.CreateObserver(miravo::TargetKind::Area, Folder() / "room.xml", "room"));
  FollowThroughSession(
      *observer, [](const PosedPhoto& pose) { return Room().Photograph(pose); },
      [](int step) { return RenderedRoom::Pose({0.3, 0.1, -0.2 + 0.02 * step}, 30); },
      glm::dvec3(Map().features[0].point));

  // The loader is called directly here, so its error arrives at once and not through a task.
  EXPECT_THAT([&] { AreaTrackerLoader()(Folder() / "room.xml", "hall"); },
              ThrowsMessage<DatasetError>(HasSubstr("no area target named hall")));
}

TEST_F(AreaTrackingTest, SessionFindsAndFollowsAModelMadeFromPhotosOfAnObject) {
  // Photos from all round a box, at two heights, against a plain backdrop.
  const RenderedBox box;
  std::vector<PosedPhoto> photos;
  std::vector<CameraImage> pictures;
  for (int step = 0; step < 24; ++step) {
    // 24 steps of 15° close the circle. Even steps use 15 and odd ones 40 for the height, so
    // neighbouring photos differ in both.
    photos.push_back(RenderedRoom::WithCamera(
        RenderedBox::PoseAround(step * 15.0, step % 2 == 0 ? 15 : 40, 0.8)));
    pictures.push_back(box.Photograph(photos.back()));
  }
  auto model = BuildAreaTarget("box", photos, pictures);
  // Set before writing, so that the file holds a model. The loader for models finds it, while the
  // default one, which looks for areas, reports no such target.
  model.kind = miravo::TargetKind::Model;
  WriteDataset({{model}}, Folder() / "box.xml");

  auto& session = AppWide<TrackingSession>();
  session.UseTracker(miravo::TargetKind::Model, AreaTrackerLoader(miravo::TargetKind::Model));
  const auto camera = StartSessionWithCamera();
  const auto observer =
      Await(session.CreateObserver(miravo::TargetKind::Model, Folder() / "box.xml", "box"));
  // Seen from between the photos' spots, coming nearer; the point is a corner of the box.
  FollowThroughSession(
      *observer, [&box](const PosedPhoto& pose) { return box.Photograph(pose); },
      [](int step) { return RenderedBox::PoseAround(50 + step, 25, 0.75 - 0.005 * step); },
      -RenderedBox::kHalfSize);

  // A model is loaded as a model only.
  EXPECT_THAT([&] { AreaTrackerLoader()(Folder() / "box.xml", "box"); },
              ThrowsMessage<DatasetError>(HasSubstr("no area target named box")));
  // The loader refuses a kind it cannot serve when it is made, before any file is named.
  EXPECT_THROW(AreaTrackerLoader(miravo::TargetKind::Image), ArgumentError);
}

}  // namespace
}  // namespace miravo::tracking
