/*
 * Builds small scenes from JSON text, drives the AR behaviours in them by raising events, setting
 * values and running frames, then checks transforms, colours, logs and activity. Found and lost
 * events are raised by hand on the observers, so no test waits for a real camera to see a target.
 * Several tests walk a table of cases, and those that build a scene for each case destroy it and
 * run frames before the next. Time passes through RunFrames and RunFor, so an expectation placed
 * straight after a Raise or a setter demands that the effect has already happened.
 */
#include "ar/ArComponents.h"
#include "ar/behaviours/ContentBehaviours.h"
#include "ar/behaviours/DodgeFreezeShaderUIController.h"
#include "ar/behaviours/OverlayQuadScaler.h"
#include "ar/behaviours/TrackedBehaviour.h"
#include "ar/behaviours/TrackingStatusIndicatorController.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/codecs/MovieEncoder.h"
#include "platform/media/video/VideoPlayer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/tracking/session/TargetObserver.h"
#include "platform/tracking/session/TrackingSession.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/widgets/canvas/ScreenSpace.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/graphics/Image.h"
#include "support/AppTest.h"
#include "ui/controls/ControlsComponents.h"
#include "ui/controls/GraphicMaterialProxy.h"

namespace miravo {
namespace {

class TrackedContentBehavioursTest : public AppTest {
 protected:
  // Build finds components by the names written in the JSON, so the kinds the scenes use are
  // registered here, before any test body runs.
  TrackedContentBehavioursTest() {
    RegisterRenderComponents();
    RegisterWidgetComponents();
    RegisterMediaComponents();
    RegisterControlsComponents();
    RegisterArComponents();
  }

  /// The main camera at the origin, looking along +z at a target 5 units ahead, so that the target
  /// is seen at the middle of the screen, and a canvas over the whole screen.
  Ref<SceneObject> ScreenScene(std::string_view onCanvas) {
    // Doubled braces come out of Format as single ones, and {0} takes the caller's text. That text
    // must already have been formatted itself, with its own braces single. An object placed on the
    // canvas reaches the target as "../../Target": up to Canvas, up to Root, then down.
    return Build(Format(R"({{"name": "Root", "children": [
      {{"name": "Camera", "Camera": {{"isMain": true}}}},
      {{"name": "Target", "Transform": {{"position": [0, 0, 5]}}}},
      {{"name": "Canvas", "Canvas": {{}}, "RectTransform": {{}}, "children": [{0}]}}]}})",
                        onCanvas));
  }
};

// The tolerance is an absolute distance, not a ratio, so it suits unit directions and small
// positions alike.
bool Near(Vec3 actual, Vec3 expected) { return glm::distance(actual, expected) < 1e-3F; }

// The scaler keeps its distance as a fraction of the range between the near and far planes, and
// sizes the quad to fill the view at that depth.
TEST_F(TrackedContentBehavioursTest, OverlayQuadCoversTheCameraViewAtItsDepth) {
  const auto root = Build(R"({"name": "Root", "children": [
    {"name": "Camera", "Camera": {"nearPlane": 0.5, "farPlane": 10.5, "fieldOfView": 60},
     "Transform": {"position": [1, 2, 3]}},
    {"name": "Quad", "OverlayQuadScaler": {"targetCamera": "../Camera", "distance": 0}}]})");
  const auto camera = root->Find("Camera")->GetComponent<Camera>();
  const auto scaler = root->Find("Quad")->GetComponent<OverlayQuadScaler>();
  const struct {
    // Distance from the camera in world units. With planes at 0.5 and 10.5 the range is 10, so 5.5
    // is stored as (5.5 - 0.5) / 10 = 0.5, while 40 and -3 are held at the ends, 1 and 0.
    float absolute;
    float stored;
  } cases[] = {{0.5F, 0}, {10.5F, 1}, {40, 1}, {5.5F, 0.5F}, {-3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.absolute);
    scaler->SetAbsoluteDistance(c.absolute);
    // Checked before any frame runs: the stored fraction changes at once, while position and scale
    // are read only after RunFrames.
    EXPECT_FLOAT_EQ(scaler->Distance(), c.stored);
    RunFrames();
    // Turns the fraction back into a depth. For 0.5 this gives 5.5, which puts the quad at z = 3 +
    // 5.5 = 8.5, since the camera itself stands at z = 3.
    const float depth = 0.5F + 10 * c.stored;
    const Transform& quad = scaler->GetTransform();
    EXPECT_NEAR(glm::distance(quad.Position(), Vec3(1, 2, 3 + depth)), 0, 1e-4);
    // The 60 degree field of view is vertical, so half the height is depth times tan 30. At depth
    // 5.5 the quad is about 6.35 high, and its width follows from the camera's aspect.
    const float height = 2 * depth * std::tan(glm::radians(30.0F));
    EXPECT_NEAR(quad.LocalScale().y, height, 1e-3);
    EXPECT_NEAR(quad.LocalScale().x, height * camera->Aspect(), 1e-3);
  }
}

// The hiding delay must lie between 19.5 and 20.5 seconds, counted from the latest loss.
TEST_F(TrackedContentBehavioursTest, TrackedContentStaysThroughShortLossesAndHidesAfterTheDelay) {
  const auto root = Build(R"({"name": "Poster", "TargetObserver": {"targetName": "poster"},
    "TrackedBehaviour": {"observerEventHandler": ".", "showOnTracked": "Content"},
    "children": [{"name": "Content"}]})");
  const auto observer = root->GetComponent<TargetObserver>();
  const auto content = root->Find("Content");
  RunFrames();
  // Never found yet: it is hidden at once.
  EXPECT_FALSE(content->IsActiveSelf());
  observer->OnTargetFound.Raise();
  RunFrames();
  EXPECT_TRUE(content->IsActiveSelf());
  observer->OnTargetLost.Raise();
  RunFor(Seconds(19));
  EXPECT_TRUE(content->IsActiveSelf());
  // Finding the target again must cancel the running delay. Otherwise the first loss, 19 seconds
  // old by now, would hide the content during the next wait.
  observer->OnTargetFound.Raise();
  RunFrames();
  observer->OnTargetLost.Raise();
  RunFor(Seconds(19.5));
  EXPECT_TRUE(content->IsActiveSelf());
  // Brings the time since the second loss to 20.5 seconds, past the delay.
  RunFor(Seconds(1));
  EXPECT_FALSE(content->IsActiveSelf());
  observer->OnTargetFound.Raise();
  RunFrames();
  EXPECT_TRUE(content->IsActiveSelf());
}

TEST_F(TrackedContentBehavioursTest, ParticlesRestartOnlyWhenTheTimelineGoesBack) {
  const auto root = Build(R"({"name": "Effect", "ParticleSystem": {},
    "ParticleSystemStateDriver": {}, "children": [
      {"name": "Sparks", "ParticleSystem": {}, "children": [{"name": "Inner", "ParticleSystem": {}}]},
      {"name": "Group", "children": [{"name": "Smoke", "ParticleSystem": {}}]}]})");
  RunFrames();
  const auto driver = root->GetComponent<ParticleSystemStateDriver>();
  std::vector<std::string> names;
  for (const auto& particles : driver->ParticleSystems())
    names.push_back(particles->Owner().Name());
  // The driver takes the topmost system on each branch below it. Its own system is left out, Inner
  // is left out because it sits under Sparks, and Smoke is reached through Group, which has no
  // system itself.
  EXPECT_THAT(names, ElementsAre("Sparks", "Smoke"));

  const auto sparks = root->Find("Sparks")->GetComponent<ParticleSystem>();
  driver->SetTime(1);
  RunFor(Seconds(1));
  // No frames run from here to the end of the test, so the count can change only through SetTime.
  const size_t alive = sparks->Particles().size();
  ASSERT_GT(alive, 0U);
  // Forward, or standing still, leaves the particles as they are.
  driver->SetTime(2);
  driver->SetTime(2);
  EXPECT_EQ(sparks->Particles().size(), alive);
  // Going from 2 back to 0.1 clears the particles, yet the system must be playing again when the
  // call returns.
  driver->SetTime(0.1);
  EXPECT_TRUE(sparks->Particles().empty());
  EXPECT_TRUE(sparks->IsPlaying());
}

TEST_F(TrackedContentBehavioursTest, ParticleRestarterTurnsItsOwnObjectOffAndOnWhenStopped) {
  const auto root = Build(R"({"name": "Burst", "ParticleSystem": {}, "ParticleRestarter": {}})");
  RunFrames();
  root->GetComponent<ParticleSystem>()->OnStopped.Raise();
  // Read with no frame in between, so the object must be active again by the time Raise returns.
  EXPECT_TRUE(root->IsActiveSelf());
  EXPECT_TRUE(root->GetComponent<ParticleSystem>()->IsPlaying());
}

TEST_F(TrackedContentBehavioursTest, EyesAndShaderOffsetsFollowTheTargetWithinTheirBounds) {
  // The target is seen at the middle of the eyes' rectangle, its local origin.
  const struct {
    // Where the left eye starts; the right one starts mirrored in x. For (30, 40) the target is 50
    // away, so a step of 12 along (0.6, 0.8) ends at (22.8, 30.4). Within one unit the step is 12
    // times the offset, so 0.5 becomes 0.5 - 6 = -5.5, beyond the target.
    Vec3 origin;
    Vec3 eye;
  } eyes[] = {
      {{-100, 0, 0}, {-88, 0, 0}},       // far: exactly 12 units toward the target
      {{30, 40, 0}, {22.8F, 30.4F, 0}},  // far, at a slant
      {{0.5F, 0, 0}, {-5.5F, 0, 0}},     // within a unit: 12 times the offset
      {{0.3F, -0.4F, 0}, {-3.3F, 4.4F, 0}}, {{0, 0, 0}, {0, 0, 0}},  // on the target
  };
  for (const auto& c : eyes) {
    SCOPED_TRACE(testing::PrintToString(c.origin));
    const auto root = ScreenScene(Format(R"({{"name": "Eyes", "RectTransform": {{}},
      "BromEyesController": {{"leftEye": "Left", "rightEye": "Right", "lookatTarget": "../../Target",
                             "debugTarget": "Debug"}},
      "children": [{{"name": "Left", "Transform": {{"position": [{0}, {1}, {2}]}}}},
                   {{"name": "Right", "Transform": {{"position": [{3}, {1}, {2}]}}}},
                   {{"name": "Debug"}}]}})",
                                         c.origin.x, c.origin.y, c.origin.z, -c.origin.x));
    RunFrames(2);
    const auto eyesRect = root->Find("Canvas/Eyes")->GetComponent<RectTransform>();
    const Vec3 seen = Camera::Main()->WorldToScreenPoint({0, 0, 5});
    // Checks the premise of the table: the expected eye positions hold only if the target is seen
    // at the local origin of the rectangle.
    ASSERT_TRUE(Near(Vec3(*ScreenToLocal(*eyesRect, Vec2(seen), nullptr), 0), Vec3(0)));
    EXPECT_TRUE(Near(root->Find("Canvas/Eyes/Debug")->GetTransform().LocalPosition(), Vec3(0)));
    EXPECT_TRUE(Near(root->Find("Canvas/Eyes/Left")->GetTransform().LocalPosition(), c.eye));
    EXPECT_TRUE(Near(root->Find("Canvas/Eyes/Right")->GetTransform().LocalPosition(),
                     {-c.eye.x, c.eye.y, c.eye.z}));
    // Each pass brings its own main camera, so the old scene has to go before the next is built
    // and Camera::Main() is asked again.
    root->Destroy();
    RunFrames();
  }

  // The offset runs from 0 at the lower left of the rectangle to 1 at its upper right, and holds
  // there when the target is seen outside.
  const struct {
    Vec2 position;
    Vec2 size;
    // With the rectangle at (50, -25) the target lies at (-50, 25) from its centre, which gives
    // (-50 + 100) / 200 = 0.25 and (25 + 50) / 100 = 0.75. At (-300, 0) the sum for x would be 2
    // and is held at 1.
    Vec2 offset;
    float aspect;
  } glasses[] = {
      {{0, 0}, {200, 100}, {0.5F, 0.5F}, 2},
      {{50, -25}, {200, 100}, {0.25F, 0.75F}, 2},
      {{-300, 0}, {200, 100}, {1, 0.5F}, 2},  // the target lies to the right
      {{0, 200}, {100, 100}, {0.5F, 0}, 1},   // and here below
  };
  for (const auto& c : glasses) {
    SCOPED_TRACE(testing::PrintToString(c.position));
    const auto root = ScreenScene(Format(R"({{"name": "Glass",
      "RectTransform": {{"anchor": "Center", "position": [{0}, {1}], "size": [{2}, {3}]}},
      "Image": {{}}, "GraphicMaterialProxy": {{}},
      "DodgeFreezeShaderUIController": {{"target": "../../Target"}}}})",
                                         c.position.x, c.position.y, c.size.x, c.size.y));
    RunFrames(2);
    const auto proxy = root->Find("Canvas/Glass")->GetComponent<GraphicMaterialProxy>();
    const Vec2 offset = (*proxy)[PropertyId("_DodgeOffset")].ToVector2();
    EXPECT_NEAR(offset.x, c.offset.x, 1e-4);
    EXPECT_NEAR(offset.y, c.offset.y, 1e-4);
    EXPECT_FLOAT_EQ((*proxy)[PropertyId("_AspectRatio")].ToFloat(), c.aspect);
    root->Destroy();
    RunFrames();
  }
}

TEST_F(TrackedContentBehavioursTest, TurningBehavioursFaceTheCameraOrFollowThePhone) {
  // Up after a turn of -90 degrees about z, so it lies along the x axis.
  const Vec3 landscape = FromEuler({0, 0, -90}) * kUp;
  const struct {
    std::string_view name;
    // Pasted into the object's JSON as one more member, hence a quoted key with no braces around
    // the whole.
    std::string_view component;
    // Read only in the SelfRotate cases; the others leave it at its default.
    DeviceOrientation turn;
    Vec3 forward;
    Vec3 up;
  } cases[] = {
      // The object stands 3 units east of the camera, at the origin.
      {"looks at the main camera", R"("LookAtCamera": {})", {}, {-1, 0, 0}, kUp},
      {"looks at its own camera",
       R"("LookAtCamera": {"cameraToLookAt": "../Other"})",
       {},
       {0, 0, 1},
       kUp},
      // Up is the reverse of the reference's forward, which looks along +z.
      {"billboard",
       R"("ObjectBillboardScript": {"m_refWorldUp": "../Up"})",
       {},
       {-1, 0, 0},
       {0, 0, -1}},
      {"landscape left", R"("SelfRotate": {})", DeviceOrientation::LandscapeLeft, kForward,
       landscape},
      {"landscape right stays", R"("SelfRotate": {})", DeviceOrientation::LandscapeRight, kForward,
       kUp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto root = Build(Format(R"({{"name": "Root", "children": [
      {{"name": "Camera", "Camera": {{"isMain": true}}}},
      {{"name": "Other", "Camera": {{}}, "Transform": {{"position": [3, 0, 8]}}}},
      {{"name": "Up"}},
      {{"name": "Object", "Transform": {{"position": [3, 0, 0]}}, {0}}}]}})",
                                   c.component));
    RunFrames();
    // Null in the LookAtCamera and billboard cases, which then need only the frames run before and
    // after this block.
    if (const auto rotate = root->Find("Object")->GetComponent<SelfRotate>()) {
      rotate->OnChangeStatus(c.turn);
      RunFor(Seconds(SelfRotate::kSeconds / 2));
      // Half way there, if it turns at all.
      const Transform& turning = rotate->GetTransform();
      // Compares two truths. For landscape left both are false: the object is not yet at its final
      // up, which differs from kUp. For landscape right both are true, as it never leaves kUp.
      EXPECT_EQ(Near(turning.Up(), c.up), Near(c.up, kUp));
      // The extra 0.05 seconds carries the turn past its full length, so the checks below see the
      // finished pose.
      RunFor(Seconds(SelfRotate::kSeconds / 2 + 0.05));
    }
    RunFrames();
    const Transform& object = root->Find("Object")->GetTransform();
    EXPECT_TRUE(Near(object.Forward(), c.forward)) << testing::PrintToString(object.Forward());
    EXPECT_TRUE(Near(object.Up(), c.up)) << testing::PrintToString(object.Up());
    root->Destroy();
    RunFrames();
  }

  // Back upright from landscape.
  const auto turned = Build(R"({"SelfRotate": {}, "Transform": {"rotation": [0, 0, -90]}})");
  // The object starts in the pose that landscape left ends in, so portrait has a full quarter turn
  // to undo.
  turned->GetComponent<SelfRotate>()->OnChangeStatus(DeviceOrientation::Portrait);
  RunFor(Seconds(SelfRotate::kSeconds + 0.05));
  EXPECT_TRUE(Near(turned->GetTransform().Up(), kUp));
}

TEST_F(TrackedContentBehavioursTest, VideoAutoPlayOpensItsVideoOrWarnsWhatIsMissing) {
  MovieEncoder encoder(Folder() / "clip.mp4", {.width = 16, .height = 16, .frameRate = 10});
  Bitmap picture(16, 16);
  // Five pictures at 0 to 0.4 seconds, matching the 10 per second given to the encoder. Finish
  // must come before the first case opens the clip.
  for (int index = 0; index < 5; ++index) encoder.AddPicture(picture, index * 0.1s);
  encoder.Finish();

  const struct {
    std::string_view object;
    std::vector<std::string> warnings;
  } cases[] = {
      {R"({"VideoPlayer": {}, "VideoRefAutoPlay": {"_mediaReference": "clip"}})", {}},
      {R"({"VideoRefAutoPlay": {"_mediaReference": "clip"}})",
       {"MediaPlayer component not found on this GameObject."}},
      {R"({"VideoPlayer": {}, "VideoRefAutoPlay": {}})",
       {"MediaReference or MediaPlayer is not set."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    const auto object = Build(c.object);
    RunFrames(3);
    // The whole list is compared, so an extra warning fails just as a missing one does.
    EXPECT_EQ(TakeLog(LogLevel::Warning), c.warnings);
    if (const auto player = object->GetComponent<VideoPlayer>()) {
      // An empty warning list doubles as the sign that playback is expected. In the last case the
      // player exists but must stay closed, because no reference is set; in the middle one there
      // is no player to ask.
      EXPECT_EQ(player->IsMediaOpen(), c.warnings.empty());
      EXPECT_EQ(player->IsPlaying(), c.warnings.empty());
    }
    object->Destroy();
    RunFrames();
  }
}

// The scene ties neither the poster nor the reset button to the controller, which must find both
// by itself, the poster even outside its own branch.
TEST_F(TrackedContentBehavioursTest, TrackingCheckScreenLightsByItsTargetsAndResetsThePoseTracker) {
  const auto root = Build(R"({"name": "Check", "children": [
    {"name": "Poster", "TargetObserver": {"targetName": "poster"}},
    {"name": "Screen", "TrackingStatusIndicatorController": {"statusIndicator": "Light"},
     "children": [{"name": "Light", "Image": {}}, {"name": "Reset", "Button": {}}]}]})");
  RunFrames();
  const auto screen = root->Find("Screen")->GetComponent<TrackingStatusIndicatorController>();
  EXPECT_EQ(TrackingStatusIndicatorController::Instance(), screen);

  const auto observer = root->Find("Poster")->GetComponent<TargetObserver>();
  const auto light = root->Find("Screen/Light")->GetComponent<Image>();
  observer->OnTargetFound.Raise();
  EXPECT_EQ(light->GetColor(), TrackingStatusIndicatorController::kFound);
  observer->OnTargetLost.Raise();
  EXPECT_EQ(light->GetColor(), TrackingStatusIndicatorController::kLost);

  const auto reset = root->Find("Screen/Reset")->GetComponent<Button>();
  // A reference to the app-wide session's tracker, so switching isEnabled here is what the
  // controller sees on the next click.
  DevicePoseTracker& devicePose = AppWide<TrackingSession>().DevicePose();
  devicePose.isEnabled = false;
  reset->OnClick.Raise();
  EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("DevicePoseBehaviour is not enabled!"));
  devicePose.isEnabled = true;
  reset->OnClick.Raise();
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("Resetting tracking"));

  // Turned off, the screen lets go of its buttons.
  root->Find("Screen")->SetActive(false);
  // The tracker is still enabled, so only a dropped handler can keep this click from logging a
  // reset. The entry of the earlier click was already taken from the log above.
  reset->OnClick.Raise();
  EXPECT_THAT(TakeLog(LogLevel::Info), testing::Not(Contains("Resetting tracking")));
}

}  // namespace
}  // namespace miravo
