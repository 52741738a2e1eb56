#include <functional>

#include "platform/render/drawing/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/tracking/area/AreaMapBuilder.h"
#include "platform/tracking/area/AreaTracker.h"
#include "platform/tracking/area/RoomArea.h"
#include "platform/tracking/session/TargetObserver.h"
#include "platform/tracking/session/TrackingCamera.h"
#include "platform/tracking/session/TrackingSession.h"

namespace miravo::tracking {
namespace {

/// Areas and models found and followed by the tracking session, from their dataset files, and
/// reported to their observers in our axes.
class AreaSessionTest : public RoomAreaTest {
 protected:
  /// Shows the session's camera the pictures of a walk, a frame a step, until `observer` finds its
  /// target and ten frames after; checks it was found once and is tracked, and that `point` of the
  /// target's space (OpenCV's axes) lands where the camera of the last step sees it, with y up.
  static void FollowThroughSession(TargetObserver& observer,
                                   const std::function<CameraImage(const PosedPhoto&)>& photograph,
                                   const std::function<PosedPhoto(int)>& pose,
                                   const glm::dvec3& point) {
    const auto found = std::make_shared<int>(0);
    observer.OnTargetFound.Add(&observer, [found] { ++*found; });
    const auto show = [&](int step) {
      AppWide<CameraFrames>().Put(
          ToDeviceFrame({photograph(pose(step)), RenderedRoom::Camera(), step / 30.0}));
      RunFrames();
    };
    int step = 0;
    while (!observer.IsFound() && step < 20) show(step++);
    ASSERT_TRUE(observer.IsFound());
    for (const int end = step + 10; step < end; ++step) show(step);
    EXPECT_EQ(*found, 1);
    EXPECT_EQ(observer.Status(), PoseStatus::Tracked);

    const auto truth = pose(step - 1);
    const glm::dvec3 seen = truth.rotation * point + truth.translation;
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
};

TEST_F(AreaSessionTest, SessionFindsAndFollowsTheAreaInOurAxes) {
  WriteDataset({{Map()}}, Folder() / "room.xml");
  auto& session = AppWide<TrackingSession>();
  session.UseTracker(miravo::TargetKind::Area, AreaTrackerLoader());
  const auto camera = StartSessionWithCamera();
  const auto observer =
      Await(session.CreateObserver(miravo::TargetKind::Area, Folder() / "room.xml", "room"));
  FollowThroughSession(
      *observer, [](const PosedPhoto& pose) { return Room().Photograph(pose); },
      [](int step) { return RenderedRoom::Pose({0.3, 0.1, -0.2 + 0.02 * step}, 30); },
      glm::dvec3(Map().features[0].point));

  EXPECT_THAT([&] { AreaTrackerLoader()(Folder() / "room.xml", "hall"); },
              ThrowsMessage<DatasetError>(HasSubstr("no area target named hall")));
  EXPECT_THAT(
      [&] {
        Await(session.CreateObserver(miravo::TargetKind::Area, Folder() / "room.xml", "room",
                                     /*requiresExternalPositions=*/true));
      },
      ThrowsMessage<NotSupportedError>(HasSubstr("finds the device's position itself")));
}

TEST_F(AreaSessionTest, SessionFindsAndFollowsAModelMadeFromPhotosOfAnObject) {
  // Photos from all round a box, at two heights, against a plain backdrop.
  const RenderedBox box;
  std::vector<PosedPhoto> photos;
  std::vector<CameraImage> pictures;
  for (int step = 0; step < 24; ++step) {
    photos.push_back(RenderedRoom::WithCamera(
        RenderedBox::PoseAround(step * 15.0, step % 2 == 0 ? 15 : 40, 0.8)));
    pictures.push_back(box.Photograph(photos.back()));
  }
  auto model = BuildAreaTarget("box", photos, pictures);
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
  EXPECT_THROW(AreaTrackerLoader(miravo::TargetKind::Image), ArgumentError);
}

}  // namespace
}  // namespace miravo::tracking
