/*
 * Moves a box through a trigger volume and casts rays at fixed boxes, with some positions chosen
 * close to either side of the exact contact.
 */
#include "Probe.h"
#include "platform/scene/physics/Physics.h"

namespace miravo {
namespace {

using PhysicsTest = AppTest;

class Zone : public Component {
  void OnTriggerEnter(BoxCollider& other) override { Trace::Add("+" + other.Owner().Name()); }
  void OnTriggerExit(BoxCollider& other) override { Trace::Add("-" + other.Owner().Name()); }
};

TEST_F(PhysicsTest, AVolumeReportsMovingBoxesAsTheyEnterAndLeave) {
  AppWide<ComponentRegistry>().Add<Zone>();
  // The zone is a long thin wall along the diagonal x = z.
  const auto top = Build(R"({"children": [
    {"name": "zone", "Transform": {"rotation": [0, 45, 0], "scale": [1, 1, 10]},
     "BoxCollider": {"isTrigger": true}, "Zone": {}},
    {"name": "still", "BoxCollider": {}},
    {"name": "lens", "BoxCollider": {}, "RigidBody": {}}]})");
  const auto lens = top->Find("lens");
  // Sideways, contact ends at 0.5 + 0.707 = 1.207 from the diagonal: x = 0.8 gives 1.6 / 1.414 =
  // 1.13 and touches, 0.9 gives 1.27 and does not. In height the limit is 1. The box called still
  // lies inside the zone but has no RigidBody, so it is not reported.
  const std::pair<Vec3, std::string> walk[] = {
      {{2, 0, -2}, ""},         {{3, 0, 3}, "+lens"},      {{-3, 0.9, -3}, ""},
      {{-3, 1.1, -3}, "-lens"}, {{0.8, 0, -0.8}, "+lens"}, {{0.9, 0, -0.9}, "-lens"},
      {{0, 0, 0}, "+lens"},
  };
  for (const auto& [position, expected] : walk) {
    lens->GetTransform().SetPosition(position);
    RunFrames(1, 40ms);
    EXPECT_EQ(Trace::Take(), expected) << position.x << ", " << position.y;
  }

  // Neither switching off nor destruction is reported as leaving, but switching on inside the zone
  // enters again.
  lens->SetActive(false);
  RunFrames(1, 40ms);
  lens->SetActive(true);
  RunFrames(1, 40ms);
  lens->Destroy();
  RunFrames(2, 40ms);
  EXPECT_EQ(Trace::Take(), "+lens");
}

TEST_F(PhysicsTest, ARayFindsTheNearestBoxAhead) {
  const auto top = Build(R"({"children": [
    {"name": "far", "Transform": {"position": [0, 0, 9]}, "BoxCollider": {"size": [9, 9, 1]}},
    {"name": "near", "Transform": {"position": [0, 0, 5], "scale": [2, 2, 2]}, "BoxCollider": {}},
    {"name": "behind", "Transform": {"position": [0, 0, -2]}, "BoxCollider": {}}]})");
  const auto& physics = AppWide<Physics>();

  // Scaled to 2, the near box has its front face at 5 - 1 = 4. It reaches to x = 1, so the ray
  // from x = 2 passes it and meets the far one.
  EXPECT_EQ(physics.Raycast({}).value().point, Vec3(0, 0, 4));
  EXPECT_EQ(physics.Raycast({.origin = {2, 0, 0}}).value().collider->Owner().Name(), "far");
  EXPECT_FALSE(physics.Raycast({.direction = kUp}));
}

}  // namespace
}  // namespace miravo
