/*
 * Checks which viewing zones the manager lists as the AR camera moves, and how often it tells of a
 * change. The fixture binds the services, builds the two zones and registers their tags; a test
 * then spawns the lens collider on the camera, reports Tracked and moves the camera along z. The
 * spawn and the report may come in either order. Entering and leaving is noticed as frames run, so
 * positions are followed by frames before the list is read.
 */
#include "ar/zones/Venue.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/render/objects/MeshRenderer.h"
#include "platform/scene/physics/BoxCollider.h"
#include "support/AppTest.h"
#include "support/FixedDirections.h"

namespace miravo {
namespace {

/// The visitor walks with the AR camera through the venue's two zones.
class ValidViewAreaTest : public AppTest {
 protected:
  ValidViewAreaTest() {
    _cameras = BindVenueZones(*_container);
    // The venue's bindings leave out the direction provider, so it has to be bound here, before
    // the container is initialised.
    _container->BindInstance<IEffectDirectionProvider>(Make<FixedDirections>());
    _container->Initialize();
    _zones = Build(kVenueZones);
    // Built from JSON, the zones are not known to the tag service until their tags are registered,
    // which has to happen before a test reports tracking.
    RegisterTags(*_zones, _container->Resolve<ISceneObjectTagService>());
    _manager = _container->Resolve<SelvikValidViewAreaManager>();
    _manager->OnValidViewAreaChanged.Add(&_listener, [this] { ++_changes; });
  }

  ~ValidViewAreaTest() override { _container->Dispose(); }

  void StandAt(Vec3 position) {
    _cameras->camera->GetTransform().SetPosition(position);
    // The list is read only after these frames, which give the move time to be noticed as an entry
    // or an exit.
    RunFrames(2);
  }

  void ReportTracked() {
    _container->Resolve<IArStatusManager>()->ReportTrackingStateChange(ArTrackingState::Tracked);
  }

  std::vector<std::string> InRange() const {
    std::vector<std::string> names;
    for (const auto& area : _manager->InRangeList()) names.push_back(area->Owner().Name());
    return names;
  }

  /// The changes raised since the last call.
  int TakeChanges() { return std::exchange(_changes, 0); }

  Ref<ValidViewArea> Zone(std::string_view name) const {
    return _zones->Find(name)->GetComponent<ValidViewArea>();
  }

  // Looks among the direct children of the present camera, so it needs one to be set, and it does
  // not see colliders left on an earlier camera.
  int LensColliders() const {
    int count = 0;
    for (const auto& child : _cameras->camera->Owner().Children()) {
      if (child->Name() == SelvikValidViewAreaManager::kLensColliderName) ++count;
    }
    return count;
  }

  Ref<Container> _container = Make<Container>();
  Ref<VenueCameras> _cameras;
  Ref<SceneObject> _zones;
  Ref<SelvikValidViewAreaManager> _manager;
  // Serves only as the owner of the subscription above.
  Object _listener;
  int _changes = 0;
};

TEST_F(ValidViewAreaTest, WalkingThroughTheZonesListsThemAndTellsOfEachChangeOnce) {
  _manager->SpawnLensCollider();
  ReportTracked();
  RunFrames();
  EXPECT_THAT(TakeLog(LogLevel::Info),
              Contains("[SelvikValidViewAreaManager] Successfully attached ValidViewLensCollider "
                       "to ARCamera."));
  // The zones are for the author's eyes only.
  EXPECT_FALSE(_zones->Find("Fountain")->GetComponent<MeshRenderer>());
  EXPECT_FALSE(_zones->Find("Fountain")->GetComponent<MeshFilter>());

  struct Step {
    Vec3 position;
    std::vector<std::string> inRange;
    int changes;
  };
  // Fountain reaches from z 4 to 6 and Steps from 9 to 11. Going from 4.5 to 5.5 stays within
  // Fountain and raises nothing, 7.5 lies in neither, and 9 is on the near face of Steps. A step
  // that changes the list raises one change.
  const Step walk[] = {
      {{0, 0, 0}, {}, 0},    {{0, 0, 4.5f}, {"Fountain"}, 1}, {{0, 0, 5.5f}, {"Fountain"}, 0},
      {{0, 0, 7.5f}, {}, 1}, {{0, 0, 9}, {"Steps"}, 1},       {{0, 0, 20}, {}, 1},
  };
  for (const Step& step : walk) {
    SCOPED_TRACE(step.position.z);
    StandAt(step.position);
    EXPECT_EQ(InRange(), step.inRange);
    EXPECT_EQ(TakeChanges(), step.changes);
  }
  EXPECT_THAT(TakeLog(LogLevel::Info),
              Contains("[SelvikValidViewAreaManager] Entered valid view area: Steps. Active "
                       "areas: 1"));

  // Another moving box in a zone is not the visitor.
  const auto stranger = Build(R"({"name": "Stranger", "Transform": {"position": [0, 0, 5]},
                                  "BoxCollider": {}, "RigidBody": {}})");
  // The visitor is at z 20 by now, so a zone listed here could only come from the stranger in the
  // middle of Fountain.
  RunFrames(2);
  EXPECT_FALSE(Zone("Fountain")->IsInside);
  EXPECT_THAT(InRange(), IsEmpty());
  stranger->Destroy();
}

TEST_F(ValidViewAreaTest, AVisitorTrackedBeforeTheLensColliderIsThereIsInTheZone) {
  StandAt({0, 0, 5});
  ReportTracked();
  // The visitor already stands in Fountain and is tracked, so no later move or report helps: the
  // new collider itself has to bring the zone into the list, with a single change.
  _manager->SpawnLensCollider();
  RunFrames(2);
  EXPECT_THAT(InRange(), ElementsAre("Fountain"));
  EXPECT_EQ(TakeChanges(), 1);
}

TEST_F(ValidViewAreaTest, TrackingAgainKeepsTheZoneThatTheVisitorStandsIn) {
  // The lens collider was inside before the zones were first registered, and stays inside.
  _manager->SpawnLensCollider();
  StandAt({0, 0, 5});
  ReportTracked();
  // No frame runs between the report and this check. The collider entered earlier, so registering
  // the zones has to find it inside at once.
  EXPECT_THAT(InRange(), ElementsAre("Fountain"));
  EXPECT_EQ(TakeChanges(), 1);

  // Each repeated Tracked is announced again, so the manager hears all three. None may list the
  // zone twice, drop it, raise a change or log a warning.
  for (int report = 0; report < 3; ++report) ReportTracked();
  RunFrames(2);
  EXPECT_THAT(InRange(), ElementsAre("Fountain"));
  EXPECT_EQ(TakeChanges(), 0);
  EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());

  StandAt({0, 0, 0});
  EXPECT_THAT(InRange(), IsEmpty());
  EXPECT_EQ(TakeChanges(), 1);
}

TEST_F(ValidViewAreaTest, OpeningTheLensViewAgainLeavesOneLensCollider) {
  _manager->SpawnLensCollider();
  ReportTracked();
  StandAt({0, 0, 5});
  _manager->SpawnLensCollider();
  RunFrames(2);
  EXPECT_EQ(LensColliders(), 1);
  EXPECT_THAT(InRange(), ElementsAre("Fountain"));

  // A new AR camera gets a collider of its own, which counts from where it stands.
  _cameras->camera->Owner().Destroy();
  // The new camera starts at the origin, outside both zones. Fountain must therefore leave the
  // list and also clear its own flag, though the visitor never walked out of it.
  _cameras->camera = SceneObject::Create("NewARCamera")->AddComponent<Camera>();
  RunFrames();
  _manager->SpawnLensCollider();
  EXPECT_THAT(InRange(), IsEmpty());
  StandAt({0, 0, 10});
  EXPECT_EQ(LensColliders(), 1);
  EXPECT_THAT(InRange(), ElementsAre("Steps"));
  EXPECT_FALSE(Zone("Fountain")->IsInside);
}

TEST_F(ValidViewAreaTest, TheLensColliderGoesWithTheVenuesSceneAndTheCameraStays) {
  _manager->SpawnLensCollider();
  _container->Dispose();
  RunFrames();
  // The camera belongs to the test and not to the container, so disposing of the services may
  // remove the collider but not the camera.
  ASSERT_TRUE(_cameras->camera);
  EXPECT_EQ(LensColliders(), 0);
}

TEST_F(ValidViewAreaTest, PausingLeavesEveryZoneAndResumingReturnsToThoseStillInside) {
  _manager->SpawnLensCollider();
  ReportTracked();
  StandAt({0, 0, 5});
  TakeChanges();

  AppWide<FrameLoop>().SetPaused(true);
  // Read right after pausing, with no frame between. Both zones are told to leave, but only
  // Fountain was listed: that gives one change for it and a warning for Steps.
  EXPECT_THAT(InRange(), IsEmpty());
  EXPECT_EQ(TakeChanges(), 1);
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              ElementsAre("[SelvikValidViewAreaManager] Attempted to remove area Steps which is "
                          "not in the active list."));
  AppWide<FrameLoop>().SetPaused(false);
  EXPECT_THAT(InRange(), ElementsAre("Fountain"));
  EXPECT_EQ(TakeChanges(), 1);

  // A zone switched off is left, and switched on again it waits for the visitor to enter.
  Zone("Fountain")->SetEnabled(false);
  EXPECT_THAT(InRange(), IsEmpty());
  Zone("Fountain")->SetEnabled(true);
  RunFrames(2);
  EXPECT_THAT(InRange(), IsEmpty());
  // Being inside when the zone is switched on is not enough. Walking out and in again produces the
  // entry that lists it.
  StandAt({0, 0, 0});
  StandAt({0, 0, 5});
  EXPECT_THAT(InRange(), ElementsAre("Fountain"));
}

TEST_F(ValidViewAreaTest, WithoutAnArCameraNoZoneEverReports) {
  // Taken away before the spawn, so there is nothing to attach a collider to: one error is logged,
  // and tracking afterwards lists no zone.
  _cameras->camera = nullptr;
  _manager->SpawnLensCollider();
  ReportTracked();
  RunFrames(2);
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("[SelvikValidViewAreaManager] Could not resolve main Camera "
                                    "after AR service started. Cannot create view area object.")));
  EXPECT_THAT(InRange(), IsEmpty());
}

}  // namespace
}  // namespace miravo
