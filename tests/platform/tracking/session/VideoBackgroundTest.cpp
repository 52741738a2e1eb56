/*
 * Puts painted camera pictures into the app-wide frame source, takes a screenshot through the AR
 * camera and compares single pixels with the expected colours. Each check projects a point of
 * camera space to the screen, so picture and projection have to agree for it to pass. The fixture
 * builds the camera object and initialises the session before a test supplies a picture.
 */
#include "platform/device/CameraFrames.h"
#include "platform/render/Screen.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/materials/Material.h"
#include "platform/scene/SceneObject.h"
#include "platform/tracking/session/TrackingCamera.h"
#include "platform/tracking/session/TrackingSession.h"
#include "support/PictureTest.h"
#include "support/tracking/MarkerTracker.h"

namespace miravo {
namespace {

const Marker kRed{.name = "Red", .color = {230, 20, 30}, .size = 0.1f};

Color Bytes(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

class VideoBackgroundTest : public PictureTest {
 protected:
  VideoBackgroundTest() {
    const auto object = SceneObject::Create("ARCamera");
    camera = object->AddComponent<Camera>();
    tracking = object->AddComponent<TrackingCamera>();
    AppWide<TrackingSession>().Initialize();
  }

  /// The screen's colour where the AR camera projects a point of its own space.
  Color SeenAt(Vec3 point) {
    const Bitmap screen = Screenshot();
    const Vec3 pixel = camera->WorldToScreenPoint(camera->GetTransform().TransformPoint(point));
    // The screenshot's rows go from the top.
    return screen.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }

  Ref<Camera> camera;
  Ref<TrackingCamera> tracking;
};

// At 90 x 160 the height decides the scale, 160 / 240, so 135 of the 320 columns show; at 200 x
// 100 the width does, so 160 of the 240 rows show.
TEST_F(VideoBackgroundTest, ThePictureFillsAnyScreenAndTheProjectionMatchesIt) {
  struct Case {
    int width, height;
    Vec3 marker;
  };
  // Tall, wide and as wide as the picture; the markers lie off centre, and inside what each
  // screen shows of the 320 × 240 picture.
  for (const Case& c : {Case{90, 160, {0.12f, 0.2f, 1}}, Case{200, 100, {-0.3f, 0.1f, 1}},
                        Case{160, 120, {0.25f, -0.2f, 1.2f}}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    AppWide<Screen>().SetSize(c.width, c.height);
    AppWide<CameraFrames>().Put(PaintMarker(kRed, c.marker));
    EXPECT_THAT(SeenAt(c.marker), IsColor(Bytes(230, 20, 30), 0.05f));
    // A fifth of the offset at the same depth lies clear of the marker, so the grey around it must
    // show.
    EXPECT_THAT(SeenAt(c.marker * Vec3(0.2f, 0.2f, 1)), IsColor(Bytes(128, 128, 128), 0.05f));
  }
}

TEST_F(VideoBackgroundTest, AReplacedMaterialDrawsThePictureAndCanBeUndone) {
  AppWide<CameraFrames>().Put(PaintMarker(kRed, std::nullopt));
  VideoBackground& background = tracking->Background();
  const Ref<Material> darker = Material::Create("Custom/VideoBackgroundExposure");
  darker->SetFloat("_Exposure", -1);
  background.SetMaterial(darker);
  // Undimmed, this grey would read about 0.5.
  EXPECT_LT(SeenAt({0, 0, 1}).r, 0.4f) << "half the light of a mid grey";

  background.StopRendering();
  EXPECT_THAT(SeenAt({0, 0, 1}), IsColor(camera->backgroundColor));
  background.StartRendering();
  // A null material brings the default drawing back.
  background.SetMaterial(nullptr);
  EXPECT_THAT(SeenAt({0, 0, 1}), IsColor(Bytes(128, 128, 128), 0.03f));
}

}  // namespace
}  // namespace miravo
