/*
 * Checks how the angle, distance and direction from the camera to an effect target and a signage
 * target are worked out. Angles and distances need just a camera and a live target, while
 * directions also wait for the loaded setting, which either maps angle ranges to directions or
 * leaves the built-in quarters in force. The fixture stores the setting, initializes the provider,
 * signals readiness and runs frames, and the tests then move targets around a camera at the
 * origin. The last test covers a second provider that measures the effect target alone and gives
 * no directions.
 */
#include "ar/direction/EffectDirectionProvider.h"
#include "ar/direction/LegacyEffectDirectionProvider.h"
#include "platform/render/drawing/Camera.h"
#include "support/ConfigTest.h"

namespace miravo {
namespace {

using enum SignageDirection;

struct FixedCamera : Object, ICameraProvider {
  Ref<miravo::Camera> Camera() const override { return camera; }
  Ref<miravo::Camera> CaptureCamera() const override { return nullptr; }
  // Public so that a test can take the camera away from a provider already built on this object,
  // and give it back.
  Ref<miravo::Camera> camera;
};

/// The AR camera at the origin, looking along z.
class EffectDirectionProviderTest : public ConfigTest {
 protected:
  EffectDirectionProviderTest() {
    _cameras->camera = SceneObject::Create("ARCamera")->AddComponent<Camera>();
  }

  /// The area edition's provider, once `setting` has loaded; none leaves the file out.
  Ref<EffectDirectionProvider> Loaded(std::optional<std::string_view> setting) {
    // The setting is stored before the provider is initialized. Loading begins only after
    // MakeReady, and the frames that follow let it finish.
    if (setting) Store("rududAvurSetting.json", *setting);
    auto provider = Make<EffectDirectionProvider>(MakeLoader(), _cameras);
    provider->Initialize();
    MakeReady();
    RunFrames(3);
    return provider;
  }

  // Returns the transform, which the provider takes as a target; its Owner() is the object a test
  // destroys to make the target vanish.
  Ref<Transform> Target(Vec3 position) {
    const auto target = SceneObject::Create("Target");
    target->GetTransform().SetPosition(position);
    return target->GetTransform();
  }

  Ref<FixedCamera> _cameras = Make<FixedCamera>();
};

TEST_F(EffectDirectionProviderTest, QuarterTurnsGiveTheDirectionWithoutAConfiguredMapping) {
  struct Case {
    Vec3 target;
    float angle;
    SignageDirection direction;
  };
  // An empty object counts as a loaded setting without a mapping, so the built-in quarters apply.
  const auto provider = Loaded("{}");
  // With the camera at the origin looking along z, the angle is atan2(x, z) in degrees, positive
  // to the right: (2, 0, 1) gives 63.435 and (1, 0, -2) gives 153.435. Both 45 and -45 belong to
  // forward, whereas 135 and -135 still belong to right and left, so backward starts beyond them.
  for (const Case& c :
       {Case{{1, 5, 2}, 26.565f, Forward},  // the height is ignored
        Case{{2, 0, 1}, 63.435f, Right}, Case{{-2, 0, 1}, -63.435f, Left},
        Case{{-1, 0, 1}, -45, Forward},  // the forward quarter holds its edges
        Case{{1, 0, 1}, 45, Forward}, Case{{1, 0, -1}, 135, Right}, Case{{-1, 0, -1}, -135, Left},
        Case{{1, 0, -2}, 153.435f, Backward}, Case{{0, 0, -1}, 180, Backward}}) {
    SCOPED_TRACE(testing::Message() << c.target.x << ", " << c.target.y << ", " << c.target.z);
    provider->SetTrackingTarget(Target(c.target));
    provider->SetTrackingSignageTarget(Target(c.target));
    EXPECT_NEAR(provider->GetEffectAngle(), c.angle, 1e-3);
    EXPECT_NEAR(provider->GetSignageAngle(), c.angle, 1e-3);
    EXPECT_EQ(provider->GetEffectDirection(), c.direction);
    EXPECT_EQ(provider->GetSignageDirection(), c.direction);
    // Unlike the angle, the distance counts the height: (1, 5, 2) is the square root of 30 away,
    // about 5.477.
    EXPECT_NEAR(provider->GetEffectDistance(), glm::length(c.target), 1e-5);
  }
}

TEST_F(EffectDirectionProviderTest, ACameraLookingStraightDownSeesEverythingAhead) {
  const auto provider = Loaded(R"({"SignageSetting": null})");
  // Looking straight down leaves the view direction no horizontal part to measure from. The angle
  // then falls back to 0, which reads as forward even for a target behind and to the side.
  _cameras->camera->GetTransform().SetRotation(FromEuler({90, 0, 0}));
  provider->SetTrackingTarget(Target({3, -2, -4}));
  EXPECT_EQ(provider->GetEffectAngle(), 0);
  EXPECT_EQ(provider->GetEffectDirection(), Forward);

  // A target at the camera itself.
  provider->SetTrackingTarget(Target({0, 0, 0}));
  EXPECT_EQ(provider->GetEffectAngle(), 0);
  // A distance of 0 is a real measurement, distinct from the -1 given when nothing can be
  // measured.
  EXPECT_EQ(provider->GetEffectDistance(), 0);
}

TEST_F(EffectDirectionProviderTest, ConfiguredRangesAreTestedForwardRightLeftAndTheRestIsBackward) {
  struct Case {
    Vec3 target;
    SignageDirection direction;
  };
  // Forward and right overlap from 20 to 30 degrees; the backward range is never consulted.
  const auto provider = Loaded(R"({"SignageSetting": {"SignageDirectionMapping": {
      "Forward": {"MinAngle": -30, "MaxAngle": 30},
      "Right": {"MinAngle": 20, "MaxAngle": 60},
      "Backward": {"MinAngle": -180, "MaxAngle": 180}}}})");
  // A configured mapping replaces the quarters entirely: -45 would be forward by default, but is
  // backward here because no range holds it.
  for (const Case& c : {Case{{0.466f, 0, 1}, Forward},   // 25 degrees, in both
                        Case{{1, 0, 1}, Right},          // 45
                        Case{{1, 0, 0.364f}, Backward},  // 70
                        Case{{-1, 0, 1}, Backward}}) {   // -45, and no left range
    SCOPED_TRACE(testing::Message() << provider->GetEffectAngle());
    provider->SetTrackingTarget(Target(c.target));
    EXPECT_EQ(provider->GetEffectDirection(), c.direction);
  }

  // A mapping with only a forward range.
  const auto narrow = Loaded(R"({"SignageSetting": {"SignageDirectionMapping": {
      "Forward": {"MinAngle": -30, "MaxAngle": 30}}}})");
  // The default forward quarter would include 40 degrees, but with no right range to claim it the
  // answer is backward.
  narrow->SetTrackingTarget(Target({0.839f, 0, 1}));  // 40 degrees
  EXPECT_EQ(narrow->GetEffectDirection(), Backward);
}

TEST_F(EffectDirectionProviderTest, DirectionsWaitForTheConfigurationButMeasuresDoNot) {
  Store("rududAvurSetting.json", "{}");
  const auto provider = Make<EffectDirectionProvider>(MakeLoader(), _cameras);
  provider->Initialize();
  provider->SetTrackingTarget(Target({2, 0, 1}));
  // These frames run before readiness is signalled, so the setting stays unloaded however many
  // pass.
  RunFrames(3);
  EXPECT_EQ(provider->GetEffectDirection(), None);
  EXPECT_NEAR(provider->GetEffectAngle(), 63.435f, 1e-3);
  EXPECT_NEAR(provider->GetEffectDistance(), 2.23607f, 1e-5);

  MakeReady();
  RunFrames(3);
  // The target was set before the setting arrived and is not set again, so the direction must be
  // worked out from the current state.
  EXPECT_EQ(provider->GetEffectDirection(), Right);
}

TEST_F(EffectDirectionProviderTest, AMissingConfigurationIsLoggedAndLeavesEveryDirectionNone) {
  const auto provider = Loaded(std::nullopt);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("RududAvurSettingDataRepositoryModel")));
  provider->SetTrackingTarget(Target({0, 0, 1}));
  // A failed load does not fall back to the quarters, not even for a target straight ahead.
  EXPECT_EQ(provider->GetEffectDirection(), None);
  EXPECT_NEAR(provider->GetEffectDistance(), 1, 1e-6);
}

TEST_F(EffectDirectionProviderTest, UnsetGoneOrUnseenTargetsMeasureNothing) {
  const auto provider = Loaded("{}");
  // Shared by three situations: no target set yet, no camera, and targets gone. The angle of 0
  // also occurs for a target straight ahead, so a distance of -1 is what tells the two apart.
  const auto expectUnmeasured = [&] {
    EXPECT_EQ(provider->GetEffectDirection(), None);
    EXPECT_EQ(provider->GetSignageDirection(), None);
    EXPECT_EQ(provider->GetEffectAngle(), 0);
    EXPECT_EQ(provider->GetSignageDistance(), -1);
    EXPECT_EQ(provider->GetEffectDistance(), -1);
  };
  expectUnmeasured();
  EXPECT_FALSE(provider->IsTrackingArEffectTarget());
  EXPECT_FALSE(provider->IsTrackingSignageOnly());

  const auto effect = Target({1, 0, 1});
  provider->SetTrackingTarget(effect);
  provider->SetTrackingSignageTarget(Target({-1, 0, 1}));
  EXPECT_TRUE(provider->IsTrackingArEffectTarget());
  // This provider reports the signage target here even though an effect target is set too; the
  // image edition's provider in the last test does not.
  EXPECT_TRUE(provider->IsTrackingSignageOnly());

  const auto camera = _cameras->camera;
  _cameras->camera = nullptr;
  expectUnmeasured();
  // The camera is put back so that the last check depends on the targets alone.
  _cameras->camera = camera;

  // One target is destroyed without telling the provider and the other is unset. Both must count
  // as not tracked once frames have run.
  effect->Owner().Destroy();
  provider->SetTrackingSignageTarget(nullptr);
  RunFrames();
  expectUnmeasured();
  EXPECT_FALSE(provider->IsTrackingArEffectTarget());
  EXPECT_FALSE(provider->IsTrackingSignageOnly());
}

TEST_F(EffectDirectionProviderTest, TheImageEditionsProviderMeasuresOnlyTheEffectTarget) {
  const auto provider = Make<LegacyEffectDirectionProvider>(_cameras);
  provider->SetTrackingSignageTarget(Target({2, 0, 1}));
  EXPECT_TRUE(provider->IsTrackingSignageOnly());
  EXPECT_FALSE(provider->IsTrackingArEffectTarget());
  // The signage target is tracked but not measured, so these stay at the unmeasured values.
  EXPECT_EQ(provider->GetSignageDistance(), -1);
  EXPECT_EQ(provider->GetSignageAngle(), 0);

  provider->SetTrackingTarget(Target({-2, 0, 1}));
  EXPECT_FALSE(provider->IsTrackingSignageOnly());
  EXPECT_TRUE(provider->IsTrackingArEffectTarget());
  // The signage getters answer for the effect target: the signage target lies at +63.435 degrees,
  // yet the result is -63.435.
  EXPECT_NEAR(provider->GetSignageAngle(), -63.435f, 1e-3);
  EXPECT_NEAR(provider->GetEffectAngle(), -63.435f, 1e-3);
  EXPECT_NEAR(provider->GetSignageDistance(), 2.23607f, 1e-5);
  EXPECT_EQ(provider->GetEffectDirection(), None);
  EXPECT_EQ(provider->GetSignageDirection(), None);
}

}  // namespace
}  // namespace miravo
