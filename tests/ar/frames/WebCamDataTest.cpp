/*
 * Checks that the phone's camera picture is copied into 32-bit words, and that the copy leaves the
 * active render target as it found it. Pictures are put into the app-wide camera frames, or
 * delivered by a source of the test's own, and read back both directly and through a task. The
 * last test runs without a renderer, where both ways of reading must fail.
 */
#include "ar/frames/WebCamData.h"
#include "platform/render/gl/GpuObject.h"
#include "platform/render/pictures/RenderTexture.h"
#include "platform/tracking/camera/WebCamTexture.h"
#include "support/PictureTest.h"

namespace miravo {
namespace {

using tracking::WebCamTexture;

/// Four colours over two rows, so that a turned or mirrored copy shows.
CameraFrame SmallPicture() {
  // The top row is red and green, the bottom row blue and a dark mixed colour whose three channels
  // all differ, so swapped channels show too.
  return {.width = 2,
          .height = 2,
          .format = CameraPixelFormat::Rgb8,
          .pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 16, 32, 64}};
}

std::vector<uint32_t> Words(const RawView<uint32_t>& view) {
  std::vector<uint32_t> words;
  for (size_t at = 0; at < view.size(); ++at) words.push_back(view[at]);
  return words;
}

/// Delivers one picture as it starts.
class OnePicture : public tracking::ICameraSource {
 public:
  // Delivers its picture within the call, so it is there before any frame has run.
  void Start(CameraFrames& frames) override {
    frames.Put({.width = 1, .height = 1, .format = CameraPixelFormat::Gray8, .pixels = {200}});
    isRunning = true;
  }
  void Stop() override { isRunning = false; }
  bool IsRunning() const override { return isRunning; }
  std::string Description() const override { return "one picture"; }

  bool isRunning = false;
};

class WebCamDataTest : public PictureTest {
 protected:
  Ref<WebCamData> data = Make<WebCamData>();
};

TEST_F(WebCamDataTest, CopiesThePhonesCameraPictureAsArgbWordsAndPutsTheTargetBack) {
  // Made active before the copy and given another size than the picture, so a target left behind
  // by the copy would be noticed.
  const auto before = Make<RenderTexture>(4, 4);
  ActiveTarget::Set(before);
  data->Initialize();
  EXPECT_TRUE(data->CameraTexture().As<WebCamTexture>()->IsPlaying());
  AppWide<CameraFrames>().Put(SmallPicture());
  RunFrames();

  // The stride counts words and not bytes: 2 for a row of two pixels.
  EXPECT_EQ(std::tuple(data->Width(), data->Height(), data->BufferStride()), std::tuple(2, 2, 2));
  EXPECT_EQ(data->RawDataFormat(), GraphicsFormat::B8G8R8A8_SRGB);
  // Each word is alpha, red, green, blue from the top byte down: 16, 32, 64 gives 0xFF102040.
  // Stored with the low byte first, that is the B, G, R, A order of the format above.
  const std::vector<uint32_t> expected = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF102040};
  EXPECT_EQ(Words(data->GetRawData<uint32_t>()), expected) << "rows from the top down";
  EXPECT_EQ(ActiveTarget::Get(), before);
  EXPECT_EQ(Words(RawView<uint32_t>(Await(data->GetRawDataAsync()))), expected);

  // A grey camera of another size: grey, not red, and the copy follows the size.
  AppWide<CameraFrames>().Put(
      {.width = 3, .height = 1, .format = CameraPixelFormat::Gray8, .pixels = {0, 128, 255}});
  RunFrames();
  EXPECT_EQ(Words(data->GetRawData<uint32_t>()),
            (std::vector<uint32_t>{0xFF000000, 0xFF808080, 0xFFFFFFFF}));

  // Fetched before the disposal, after which the data no longer gives its texture.
  const auto texture = data->CameraTexture().As<WebCamTexture>();
  data->Dispose();
  EXPECT_FALSE(texture->IsPlaying());
  EXPECT_FALSE(data->CameraTexture());
  EXPECT_TRUE(data->GetRawData<uint32_t>().empty());
  // The active target is shared by the whole process, so it is cleared for the tests that follow.
  ActiveTarget::Set(nullptr);
}

TEST_F(WebCamDataTest, TakesOnlyALiveCameraTextureAndRunsOneAtATime) {
  data->Initialize();
  const auto first = data->CameraTexture().As<WebCamTexture>();
  // Neither a plain texture nor null replaces the running camera.
  data->SetCameraTexture(Make<Texture>(2, 2));
  data->SetCameraTexture(nullptr);
  EXPECT_EQ(data->CameraTexture(), first);

  auto owned = std::make_unique<OnePicture>();
  // Taken before the ownership moves into the texture, which keeps the source alive while the test
  // looks at it.
  OnePicture& source = *owned;
  const auto second = Make<WebCamTexture>(std::move(owned));
  data->SetCameraTexture(second);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(source.isRunning);
  // No frame is run in between. The grey value 200 is 0xC8 in all three channels.
  EXPECT_EQ(Words(data->GetRawData<uint32_t>()), (std::vector<uint32_t>{0xFFC8C8C8}))
      << "its own camera's picture, shown at once";

  data->Dispose();
  EXPECT_FALSE(source.isRunning);
}

// Based on `AppTest` instead of `PictureTest`, so there is no renderer to read the picture with.
class WebCamDataWithoutRendererTest : public AppTest {};

TEST_F(WebCamDataWithoutRendererTest, PutsTheTargetBackAndNamesTheFailureWhenTheGpuCannotRead) {
  const auto before = Make<RenderTexture>(4, 4);
  ActiveTarget::Set(before);
  const auto data = Make<WebCamData>();
  data->Initialize();
  AppWide<CameraFrames>().Put(SmallPicture());
  RunFrames();

  // The copy has already changed the active target when reading fails, so the target must be put
  // back on the way out of the exception as well.
  EXPECT_THROW(data->GetRawData<uint32_t>(), GraphicsError);
  EXPECT_EQ(ActiveTarget::Get(), before);
  EXPECT_THAT([&] { Await(data->GetRawDataAsync()); },
              ThrowsMessage<GraphicsError>("Failed to readback webcam texture"));
  data->Dispose();
  ActiveTarget::Set(nullptr);
}

}  // namespace
}  // namespace miravo
