/*
 * Checks the values that describe a camera frame, then the camera data and the luminance measured
 * from it. The first tests need no camera: they cover packed colours, accepted pose statuses and
 * views over pixel buffers. The others run a tracking session on painted pictures, where a changed
 * pixel format or a measurement may need further frames before it shows.
 */
#include "ar/frames/ArEngineCameraData.h"
#include "ar/frames/ArEngineUnsafeUtilities.h"
#include "ar/frames/Color565.h"
#include "ar/frames/ExceptionTrackedState.h"
#include "ar/frames/LuminanceCalculator.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/pictures/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/tracking/camera/CameraImage.h"
#include "platform/tracking/session/TrackingCamera.h"
#include "platform/tracking/session/TrackingSession.h"
#include "support/PictureTest.h"
#include "support/tracking/MarkerTracker.h"

namespace miravo {
namespace {

class FrameValuesTest : public AppTest {};

// Red and blue keep their upper five bits and green its upper six. 255 becomes 31, 63 and 31,
// which read back as 31 * 8 = 248, 63 * 4 = 252 and 248.
TEST_F(FrameValuesTest, AColor565PacksFiveSixFiveBitsAndReadsThemBack) {
  const Color565 white(255, 255, 255);
  EXPECT_EQ(white.bits, 0xFFFF);
  EXPECT_EQ(std::tuple(white.R(), white.G(), white.B()), std::tuple(248, 252, 248));
  EXPECT_EQ(white.ToString(), "Color565(R: 248, G: 252, B: 248)");
  EXPECT_EQ(white.ToBytes(), (std::array<uint8_t, 4>{248, 252, 248, 255}));

  // Half of green's 63 steps is 31.5, and the fraction is dropped to give 31.
  const Color565 orange = Color565::FromColor({1, 0.5f, 0, 1});
  EXPECT_EQ(orange.bits >> 11, 31);
  EXPECT_EQ(orange.bits >> 5 & 0x3F, 31);
  EXPECT_EQ(orange.bits & 0x1F, 0);
  EXPECT_EQ(Color565::FromColor({2, -1, 0, 1}), Color565(248, 0, 0)) << "clamped";
  // 8, 4 and 8 are the smallest values that survive the packing, one step in each field. The alpha
  // byte of 0 is not kept.
  EXPECT_EQ(Color565::FromBytes(8, 4, 8, 0), Color565(8, 4, 8));
}

TEST_F(FrameValuesTest, OnlyTheAcceptedStatusesCountAsTracked) {
  const auto both = ExceptionTrackedStateUtils::FromSerialized({"EXTENDED_TRACKED", "LIMITED"});
  EXPECT_TRUE(ExceptionTrackedStateUtils::ShouldConsiderTracked(both, PoseStatus::Limited));
  EXPECT_TRUE(ExceptionTrackedStateUtils::ShouldConsiderTracked(both, PoseStatus::ExtendedTracked));
  EXPECT_FALSE(ExceptionTrackedStateUtils::ShouldConsiderTracked(both, PoseStatus::NoPose));

  // "extended" is not one of the accepted names and adds nothing, so only Tracked is left.
  const auto none = ExceptionTrackedStateUtils::FromSerialized({"TRACKED", "extended"});
  EXPECT_EQ(none, ExceptionTrackedState::Tracked);
  for (const auto status : {PoseStatus::NoPose, PoseStatus::Limited, PoseStatus::ExtendedTracked}) {
    EXPECT_FALSE(ExceptionTrackedStateUtils::ShouldConsiderTracked(none, status));
  }
  EXPECT_TRUE(ExceptionTrackedStateUtils::ShouldConsiderTracked(none, PoseStatus::Tracked));
}

TEST_F(FrameValuesTest, APixelBufferViewHasAnElementPerPixelAndNoneForATwoPlaneImage) {
  using tracking::CameraImage;
  using tracking::ImagePixelFormat;
  // Eight bytes are exactly 2 × 2 pixels of two bytes each.
  const std::vector<uint8_t> bytes(8, 0xFF);
  const auto packed = std::make_shared<const CameraImage>(bytes, 2, 2, ImagePixelFormat::Rgb565);
  const RawView<Color565> view(ArEngineUnsafeUtilities::PixelBufferAsNativeSlice(packed));
  EXPECT_EQ(view.size(), 4u);
  EXPECT_EQ(view.Stride(), 2u);
  EXPECT_EQ(view[3], Color565(255, 255, 255));

  // Its brightness and colour lie in separate planes, so no single step leads from one whole pixel
  // to the next. The view is empty, as it is for a null image.
  const auto nv21 = std::make_shared<const CameraImage>(2, 2, ImagePixelFormat::Nv21);
  EXPECT_EQ(ArEngineUnsafeUtilities::PixelBufferAsNativeSlice(nv21).count, 0u);
  EXPECT_EQ(ArEngineUnsafeUtilities::PixelBufferAsNativeSlice(nullptr).count, 0u);
}

const Marker kBlack{.name = "Black", .color = {0, 0, 0}, .size = 2};

class CameraFramesTest : public PictureTest {
 protected:
  // The AR camera is in the scene before the session is initialized.
  CameraFramesTest() {
    SceneObject::Create("ARCamera")->AddComponent<Camera>()->Owner().AddComponent<TrackingCamera>();
    AppWide<TrackingSession>().Initialize();
  }

  /// A grey picture of 320 × 240, or with `black` one filled by a black marker.
  static void Show(bool black = false) {
    AppWide<CameraFrames>().Put(
        PaintMarker(kBlack, black ? std::optional(Vec3(0, 0, 0.5f)) : std::nullopt));
    RunFrames();
  }

  Ref<ArEngineCameraData> data = Make<ArEngineCameraData>();
};

TEST_F(CameraFramesTest, GivesTheSessionsPictureAsRawPixelsAndATexture) {
  EXPECT_TRUE(data->GetRawData<uint8_t>().empty()) << "not running";
  Show();
  const auto gray = data->GetRawData<uint8_t>();
  EXPECT_EQ(gray.size(), 320u * 240);
  EXPECT_EQ(gray[0], 128);
  EXPECT_EQ(data->RawDataFormat(), GraphicsFormat::R8_UNorm);
  ASSERT_TRUE(data->CameraTexture());
  EXPECT_EQ(data->CameraTexture()->Format(), PixelFormat::R8);

  // The new format shows after a frame, once the session delivers a picture in it.
  data->PreferredPixelFormat = ArPixelFormat::RGBA8888;
  RunFrames();
  EXPECT_EQ(data->GetRawData<uint32_t>().size(), 320u * 240) << "the session was asked for it";
  EXPECT_EQ(data->BufferStride(), 320 * 4);

  // Asked for another format within the same frame.
  data->PreferredPixelFormat = ArPixelFormat::RGB888;
  // The stride is the step in bytes from pixel to pixel, here smaller than the four-byte element.
  // A row takes 320 * 3 = 960 bytes.
  const auto rgb = data->GetRawData<uint32_t>();
  EXPECT_EQ(rgb.size(), 320u * 240);
  EXPECT_EQ(rgb.Stride(), 3u);
  EXPECT_EQ(data->BufferStride(), 320 * 3);
  ASSERT_TRUE(data->CameraTexture());
  EXPECT_EQ(data->CameraTexture()->Format(), PixelFormat::Rgb8);

  data->PreferredPixelFormat = ArPixelFormat::RGB565;
  RunFrames();
  const auto packed = data->GetRawData<Color565>();
  EXPECT_EQ(packed.size(), 320u * 240);
  EXPECT_EQ(packed.Stride(), 2u);
  // 128 is a multiple of both 8 and 4, so the grey survives the packing unchanged.
  EXPECT_EQ(packed[0], Color565(128, 128, 128));
  EXPECT_EQ(data->RawDataFormat(), GraphicsFormat::B5G6R5_UNormPack16);
  EXPECT_EQ(std::tuple(data->Width(), data->BufferWidth()), std::tuple(320, 320));
  EXPECT_FALSE(data->CameraTexture()) << "no texture takes it";
}

TEST_F(CameraFramesTest, MeasuresTheLuminanceOfThePictureOnTheGpu) {
  const auto calculator = Make<LuminanceCalculator>(data);
  calculator->Initialize();
  std::vector<float> measured;
  // The first part names the owner of the handler and the second is the function to call.
  calculator->AddLuminanceCalculated({data.Get(), [&](float value) { measured.push_back(value); }});
  Show();
  // The value arrives some ticks after the picture, so the calculator is ticked until one is
  // there.
  RunUntil([&] {
    calculator->Tick();
    return !measured.empty();
  });
  EXPECT_NEAR(measured.back(), 1, 0.05) << "a mid grey";

  Show(true);
  const size_t before = measured.size();
  // Waits for two new values, because the first may still come from a measurement of the grey
  // picture that was under way.
  RunUntil([&] {
    calculator->Tick();
    return measured.size() > before + 1;
  });
  EXPECT_NEAR(measured.back(), 0, 0.02) << "black";
  calculator->Dispose();
}

}  // namespace
}  // namespace miravo
