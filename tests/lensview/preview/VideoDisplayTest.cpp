/*
 * Encodes a short 64 x 48 clip to disk, opens it on a real video player and checks what the
 * display component does to a raw image: its aspect, material, visibility and UV rect. The scene
 * is built with the player closed, and a test opens the clip through Show, which also steps frames
 * and background workers until a picture can arrive. The last test uses the same clip file for the
 * small video helper components.
 */
#include "lensview/preview/PreviewComponents.h"
#include "lensview/preview/VideoApplyToRawImage.h"
#include "lensview/preview/VideoHelpers.h"
#include "platform/core/loop/Workers.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/codecs/MovieEncoder.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/widgets/graphics/RawImage.h"
#include "platform/widgets/layout/AspectRatioFitter.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

/// A 64 x 48 video on a raw image that fits itself to it.
class VideoDisplayTest : public AppTest {
 protected:
  VideoDisplayTest() {
    RegisterWidgetComponents();
    RegisterMediaComponents();
    RegisterPreviewComponents();
    MovieEncoder encoder(_clip, {.width = 64, .height = 48});
    encoder.AddPicture(Bitmap(64, 48), Seconds(0));
    // A tenth of a second of silence: the vector's floats start at zero, and each sample instant
    // needs one float per channel.
    encoder.AddSound(std::vector<float>(kSampleRate / 10 * kChannels));
    encoder.Finish();
    _canvas = Build(R"({"name": "Canvas", "Canvas": {}, "children": [
      {"name": "Player", "VideoPlayer": {"autoOpen": false}},
      {"name": "Video", "RectTransform": {"size": [32, 32]}, "RawImage": {},
       "AspectRatioFitter": {}, "VideoApplyToRawImage": {"player": "../Player"}}]})");
    _player = _canvas->Find("Player")->GetComponent<VideoPlayer>();
    _display = _canvas->Find("Video")->GetComponent<VideoApplyToRawImage>();
    _image = _display->rawImage;
    // Counts material changes for the UV test, which resets the counter itself because opening a
    // clip may raise it too.
    _image->OnDirtyMaterial.Add(&_listener, [this] { ++_dirtyMaterials; });
  }

  // The hints are set before the media is opened, so the first frame is already read with the new
  // packing. Nothing plays, so the picture stays put while a test looks at it.
  void Show(MediaHints hints = {}) {
    _player->fileHints = hints;
    _player->OpenMedia(_clip, AutoPlay::No);
    RunInStep(4);
  }

  // Waits for the workers after every frame, not once at the end, so that work started in one
  // frame is finished before the next frame looks for its result.
  static void RunInStep(int count) {
    for (int frame = 0; frame < count; ++frame) {
      RunFrames();
      AppWide<Workers>().WaitUntilIdle();
    }
  }

  float ReportedAspect() const {
    return _display->Owner().GetComponent<AspectRatioFitter>()->AspectRatio();
  }

  const std::filesystem::path _clip = Folder() / "clip.mp4";
  Ref<SceneObject> _canvas;
  Ref<VideoPlayer> _player;
  Ref<VideoApplyToRawImage> _display;
  Ref<RawImage> _image;
  Object _listener;
  int _dirtyMaterials = 0;
};

TEST_F(VideoDisplayTest, TheFitterHearsTheShapeOfOnePictureOfAPackedFrame) {
  using enum Packing;
  // A packed frame holds two pictures, so LeftRight halves the width and TopBottom halves the
  // height. With both, 64 x 48 becomes 32 x 24.
  const struct {
    MediaHints hints;
    std::optional<Packing> overrideStereo;
    float aspect;
  } cases[] = {
      {{}, std::nullopt, 64.f / 48},
      {{.alphaPacking = LeftRight}, std::nullopt, 32.f / 48},
      {{.alphaPacking = TopBottom}, std::nullopt, 64.f / 24},
      {{.stereoPacking = TopBottom}, std::nullopt, 64.f / 24},
      {{.alphaPacking = TopBottom, .stereoPacking = LeftRight}, std::nullopt, 32.f / 24},
      // The presenter's own choice of stereo packing wins over the file's.
      {{.stereoPacking = TopBottom}, LeftRight, 32.f / 48},
  };
  for (const auto& [hints, overrideStereo, aspect] : cases) {
    SCOPED_TRACE(aspect);
    // Assigned in every round, also when empty, because all cases share one display and an earlier
    // override would otherwise linger.
    _display->overrideStereoPacking = overrideStereo;
    Show(hints);
    EXPECT_FLOAT_EQ(ReportedAspect(), aspect);
    const bool isPacked = hints.alphaPacking != None;
    // Either kind of packing needs the video shader, but the keyword below depends on alpha
    // packing alone.
    EXPECT_EQ(_image->MaterialForRendering()->GetShader() == Shader::Find("Video/Unlit"),
              isPacked || overrideStereo || hints.stereoPacking != None);
    EXPECT_EQ(_image->MaterialForRendering()->IsKeywordEnabled("ALPHA_PACKED"), isPacked);
  }

  // Without a fitter it stops looking for one.
  const auto bare =
      Build(R"({"RectTransform": {}, "RawImage": {}, "VideoApplyToRawImage": {}})", _canvas)
          ->GetComponent<VideoApplyToRawImage>();
  // The last case's clip is still open on this player, so the new display has a picture whose
  // shape it could report.
  bare->player = _player;
  RunInStep(2);
  EXPECT_FALSE(bare->autoReportAspect);
}

TEST_F(VideoDisplayTest, TheRawImageShowsTheFrameOnlyWhileThereIsOne) {
  RunInStep(2);
  EXPECT_FALSE(_image->IsEnabled());

  Show();
  EXPECT_TRUE(_image->IsEnabled());
  EXPECT_EQ(_image->GetTexture(), _player->GetTexture());

  _player->CloseMedia();
  RunInStep(2);
  EXPECT_FALSE(_image->IsEnabled());
}

TEST_F(VideoDisplayTest, TheUvRectIsTheConfiguredOneAndAChangeTooSmallToSeeIsIgnored) {
  const auto uv = [this] {
    const Rect rect = _image->UvRect();
    return std::vector<float>{rect.x, rect.y, rect.width, rect.height};
  };
  // The scale becomes the rect's width and height and the offset its x and y.
  _display->SetScale({0.5f, 1});
  _display->SetOffset({0.25f, 0});
  RunInStep(1);
  EXPECT_THAT(uv(), ElementsAre(0.25f, 0, 0.5f, 1));
  // The player's frames come upright, so a frame flips nothing.
  Show();
  EXPECT_THAT(uv(), ElementsAre(0.25f, 0, 0.5f, 1));

  // No frame runs between this reset and the check, so only the two setters can raise the counter.
  // A step of 5e-6 is far larger than float spacing near 0.5, so the values do differ and are
  // dropped by tolerance; 1e-4 below gets through.
  _dirtyMaterials = 0;
  _display->SetScale({0.5f + 5e-6f, 1});
  _display->SetOffset({0.25f, 5e-6f});
  EXPECT_EQ(_dirtyMaterials, 0);
  EXPECT_EQ(_display->Scale(), Vec2(0.5f, 1));

  _display->SetScale({0.5f + 1e-4f, 1});
  EXPECT_GT(_dirtyMaterials, 0);
  RunInStep(1);
  EXPECT_FLOAT_EQ(_image->UvRect().width, 0.5f + 1e-4f);
}

TEST_F(VideoDisplayTest, TheHelpersMirrorTheirObjectAndStartTheirVideoFromTheBeginning) {
  // The helper keeps x, negates y and sets z to zero.
  const auto mirrored = Build(R"({"Transform": {"scale": [2, 3, 4]}, "VideoHelper": {}})");
  EXPECT_EQ(mirrored->GetTransform().LocalScale(), Vec3(2, -3, 0));

  Build(R"({"PelkoVideoHelper": {}})");
  EXPECT_THAT(TakeErrors(), ElementsAre("MediaPlayer component not found on this GameObject."));

  WriteFile("Clip.media", R"({"video": "clip.mp4"})");
  // With autoOpen off, the player being open and playing after one step is the helper's doing.
  const auto player = Build(R"({"PelkoVideoHelper": {"MediaPlayer": "Player"}, "children": [
      {"name": "Player", "VideoPlayer": {"media": "Clip", "autoOpen": false}}]})")
                          ->Find("Player")
                          ->GetComponent<VideoPlayer>();
  RunInStep(1);
  EXPECT_TRUE(player->IsMediaOpen() && player->IsPlaying());
}

}  // namespace
}  // namespace miravo
