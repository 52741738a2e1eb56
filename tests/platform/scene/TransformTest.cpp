/*
 * Pins down the conventions that scene transforms follow: the signs of rotations, the range of
 * Euler angles, and how a child's world placement comes from its parent. The second test builds
 * its scene from JSON. It carries one child through several changes, so later expectations rest on
 * earlier steps.
 */
#include "support/AppTest.h"

namespace miravo {
namespace {

using TransformTest = AppTest;

MATCHER_P3(IsAt, x, y, z, "") { return glm::distance(arg, Vec3(x, y, z)) < 1e-3f; }

TEST_F(TransformTest, SpaceIsLeftHandedWithZForward) {
  EXPECT_THAT(FromEuler({0, 90, 0}) * kForward, IsAt(1, 0, 0));
  EXPECT_THAT(FromEuler({90, 0, 0}) * kForward, IsAt(0, -1, 0));
  EXPECT_THAT(FromEuler({0, 0, 90}) * kRight, IsAt(0, 1, 0));
  EXPECT_THAT(ToEuler(FromEuler({-20, 200, 30})), IsAt(340, 200, 30));
  // Looking straight down, yaw and roll turn about one axis, so only 50 - 20 = 30 survives, given
  // as yaw.
  EXPECT_THAT(ToEuler(FromEuler({90, 50, 20})), IsAt(90, 30, 0));
  EXPECT_THAT(ToEuler(LookRotation({1, 0, 1})), IsAt(0, 45, 0));
  EXPECT_THAT(LookRotation(kUp) * kForward, IsAt(0, 1, 0));
}

TEST_F(TransformTest, AChildFollowsItsParentAndCanKeepItsPlaceWhenItMoves) {
  const auto parent = Build(R"({
    "Transform": {"position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
    "children": [{"name": "child", "Transform": {"position": [0, 0, 1]}}]})");
  const auto child = parent->Find("child");
  Transform& transform = child->GetTransform();
  EXPECT_THAT(transform.Position(), IsAt(3, 0, 0));
  EXPECT_THAT(transform.InverseTransformPoint({3, 2, 0}), IsAt(0, 1, 0));

  const auto version = transform.WorldVersion();
  parent->GetTransform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(transform.WorldVersion(), version);
  parent->GetTransform().SetLocalPosition({1, 5, 0});
  EXPECT_NE(transform.WorldVersion(), version);

  child->SetParent(nullptr, Keep::WorldPlacement);
  EXPECT_THAT(transform.LocalPosition(), IsAt(3, 5, 0));
  EXPECT_THAT(transform.Forward(), IsAt(1, 0, 0));
  EXPECT_THAT(transform.LocalScale(), IsAt(2, 2, 2));

  // Without Keep the local values stay: (3, 5, 0) doubled is (6, 10, 0), turned to (0, 10, -6),
  // plus the parent's (1, 5, 0).
  child->SetParent(parent);
  EXPECT_THAT(transform.Position(), IsAt(1, 15, -6));
}

}  // namespace
}  // namespace miravo
