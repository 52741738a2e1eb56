/*
 * Shows single-picture videos on a 32 x 32 screen and compares screenshots with colours that can
 * be worked out by hand. Encode writes the clip, and Show opens it with hints, runs one step and
 * takes the picture. The fixture's presenter draws on a quad, while one test puts a presenter of
 * its own on a widget. The background is black, so a fading by alpha reads directly as a darker
 * colour.
 */
#include "MediaTools.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/codecs/MovieEncoder.h"
#include "platform/media/video/VideoPresenter.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/widgets/graphics/RawImage.h"
#include "support/PictureTest.h"

namespace miravo {
namespace {

/// Shows a video on a quad that fills a black screen.
class VideoPresenterTest : public PictureTest {
 protected:
  // An orthographic size of 0.5 makes the view one unit high, which the quad fills. The presenter
  // finds its player on the parent through "..".
  VideoPresenterTest() : PictureTest(32, 32) {
    RegisterMediaComponents();
    const auto rig = Build(R"({
      "Camera": {"orthographic": true, "orthographicSize": 0.5},
      "VideoPlayer": {},
      "children": [{
        "name": "Quad",
        "Transform": {"position": [0, 0, 1]},
        "MeshFilter": {"primitive": "Quad"},
        "MeshRenderer": {},
        "VideoApplyToMesh": {"player": ".."}
      }]})");
    _player = rig->GetComponent<VideoPlayer>();
  }

  Bitmap Show(const std::filesystem::path& file, MediaHints hints = {}) {
    // The hints are set before the opening, which is when they are needed.
    _player->fileHints = hints;
    _player->OpenMedia(file, AutoPlay::No);
    // The step waits for the workers before its frame, so the picture is decoded by the time of
    // the screenshot. Nothing plays, so it is the first one.
    RunInStep(1);
    return Screenshot();
  }

  std::filesystem::path Encode(const Bitmap& picture) const {
    // The name is the same on each call, so a later clip replaces the earlier one.
    const auto file = Folder() / "clip.mp4";
    MovieEncoder encoder(file, {picture.Width(), picture.Height()});
    encoder.AddPicture(picture, 0s);
    // Amplitude 0 gives a sound track that is there but silent.
    encoder.AddSound(Tone(440, 0, 0.1s));
    encoder.Finish();
    return file;
  }

  Ref<VideoPlayer> _player;
};

TEST_F(VideoPresenterTest, AVideoIsShownUprightForAsLongAsItIsOpen) {
  EXPECT_THAT(Screenshot().At(8, 8), IsColor({0, 0, 0}));
  EXPECT_EQ(Corners(Show(Encode(Quarters(64, 48)))), "RGBW");
  _player->CloseMedia();
  EXPECT_THAT(Screenshot().At(8, 8), IsColor({0, 0, 0}));
}

TEST_F(VideoPresenterTest, AStereoVideoShowsTheLeftEye) {
  const auto file = Encode(Quarters(128, 128));
  // The left half holds red above blue. Stretched over the quad, it gives the same colour in both
  // upper corners and in both lower ones.
  EXPECT_EQ(Corners(Show(file, {.stereoPacking = Packing::LeftRight})), "RRBB");
  // The left eye is the upper half, red beside green, and fills both rows.
  EXPECT_EQ(Corners(Show(file, {.stereoPacking = Packing::TopBottom})), "RGRG");
}

TEST_F(VideoPresenterTest, PackedAlphaFadesTheColour) {
  // White at the top left, with a grey to its right and a darker one below it.
  Bitmap picture(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Rows count from the bottom, so the level 0.25 fills the lower half.
      const float level = y < 32 ? 0.25f : x < 32 ? 1 : 0.5f;
      picture.Set(x, y, {level, level, level});
    }
  }
  const auto file = Encode(picture);
  const Bitmap sideBySide = Show(file, {.alphaPacking = Packing::LeftRight});
  // White at alpha 0.5 over black gives 0.5. The outermost columns are looked at because there a
  // sample could reach over into the other half.
  for (const int x : {0, 31}) EXPECT_THAT(sideBySide.At(x, 24), IsColor({0.5, 0.5, 0.5}));
  const Bitmap stacked = Show(file, {.alphaPacking = Packing::TopBottom});
  // The same white now takes its alpha from the lower half, 0.25. Rows 0 and 31 are the edges
  // where the halves meet or end.
  for (const int y : {0, 31}) EXPECT_THAT(stacked.At(8, y), IsColor({0.25, 0.25, 0.25}));
}

TEST_F(VideoPresenterTest, TheVideoShaderAlsoServesAWidget) {
  struct OnRawImage : VideoPresenter {
    void Apply() override {
      const auto material = Material::Create("Video/Unlit");
      // The presenter prepares the material, including the packing, and Frame() supplies the
      // picture, so another kind of target needs just these calls.
      SetUpMaterial(*material);
      Owner().GetComponent<RawImage>()->SetMaterial(material);
      Owner().GetComponent<RawImage>()->SetTexture(Frame());
    }
  };
  RegisterWidgetComponents();
  // With the quad gone, what the screenshot shows can come only from the widget.
  _player->Owner().Find("Quad")->DestroyNow();
  const auto canvas = Build(R"({"Canvas": {}, "children": [
      {"name": "Video", "RectTransform": {"size": [32, 32]}, "RawImage": {}}]})");
  canvas->Find("Video")->AddComponent<OnRawImage>()->player = _player;
  EXPECT_EQ(Corners(Show(Encode(Quarters(64, 48)), {.stereoPacking = Packing::LeftRight})), "RRBB");
}

TEST_F(VideoPresenterTest, AVideosOwnAlphaIsKept) {
  // The qtrle codec with argb keeps an alpha channel, which needs no packing hint. White at 0.5
  // over black is again 0.5.
  const auto file = Ffmpeg("-f lavfi -i color=white@0.5:s=16x16:d=0.1,format=argb -c:v qtrle",
                           Folder() / "ghost.mov");
  EXPECT_THAT(Show(file).At(8, 8), IsColor({0.5, 0.5, 0.5}));
  EXPECT_TRUE(_player->Info().isTransparent);
}

}  // namespace
}  // namespace miravo
