#include "ar/frames/ArEngineCameraData.h"
#include "ar/frames/LuminanceDetector.h"
#include "platform/render/HeadlessContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/drawing/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/tracking/session/TrackingCamera.h"
#include "platform/tracking/session/TrackingSession.h"
#include "support/ConfigTest.h"
#include "support/tracking/MarkerTracker.h"

namespace miravo {
namespace {

const Marker kBlack{.name = "Black", .color = {0, 0, 0}, .size = 2};

class LuminanceDetectorTest : public ConfigTest {
 protected:
  LuminanceDetectorTest() {
    AppWide<Screen>().SetSize(32, 32);
    CreateAppWide<HeadlessContext>();
    CreateAppWide<Renderer>();
    SceneObject::Create("ARCamera")->AddComponent<Camera>()->Owner().AddComponent<TrackingCamera>();
    AppWide<TrackingSession>().Initialize();
    Store("lensViewSetting.json",
          R"({"LuminanceDetection": {"Enabled": true, "MinLuminance": 0.5, "TimeThreshold": 3}})");
    detector = Make<LuminanceDetector>(MakeLoader(), calculator);
    MakeReady();
    calculator->Initialize();
    calculator->AddLuminanceCalculated({calculator.Get(), [this](float value) { latest = value; }});
    Await(detector->InitLuminance());
    detector->AddLuminanceOutOfRange(
        {calculator.Get(), [this](bool out) { raised.push_back(out); }});
  }

  /// Runs frames of a tenth of a second with a black or a grey picture, as the container would tick
  /// the two services, until the measurement agrees; then for `ticks` more frames.
  void Run(bool black, int ticks = 0) {
    const auto step = [&] {
      AppWide<CameraFrames>().Put(
          PaintMarker(kBlack, black ? std::optional(Vec3(0, 0, 0.5f)) : std::nullopt));
      RunFrames(1, Seconds(0.1));
      calculator->Tick();
      detector->Tick();
    };
    while ((latest < 0.5f) != black) step();
    for (int i = 0; i < ticks; ++i) step();
  }

  Ref<LuminanceCalculator> calculator = Make<LuminanceCalculator>(Make<ArEngineCameraData>());
  Ref<LuminanceDetector> detector;
  float latest = 1;
  std::vector<bool> raised;
};

TEST_F(LuminanceDetectorTest, RaisesOnceThePictureStaysOutOfTheBandForTheThresholdAndOnceBack) {
  Run(false, 3);
  EXPECT_THAT(raised, IsEmpty());
  ASSERT_TRUE(detector->IsRegistered()) << "the settings turn detection on";
  // The frame that measured black counts as the first of the time out of the band.
  Run(true, 28);
  EXPECT_THAT(raised, IsEmpty()) << "2.9 s";
  Run(true, 1);
  EXPECT_THAT(raised, ElementsAre(true)) << "3 s";
  Run(true, 10);
  EXPECT_THAT(raised, ElementsAre(true));
  Run(false);
  EXPECT_THAT(raised, ElementsAre(true, false));
  detector->Dispose();
  calculator->Dispose();
}

}  // namespace
}  // namespace miravo
