/*
 * Plays a generated clip whose brightness tells which picture is on screen, and whose steady tone
 * tells whether the sound is whole. The constructor encodes the clip, then Use attaches to a
 * player and collects its events. PictureAfter and LoudnessOver advance the frames and then
 * measure. At 60 frames a second each picture lasts six frames, so after n frames of play the
 * expected index is n / 6, rounded down.
 */
#include "MediaTools.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/codecs/MovieEncoder.h"
#include "platform/media/video/VideoPlayer.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using enum VideoEvent;

/// Plays a clip of one second whose ten pictures are ever lighter greys, with a tone.
class VideoPlayerTest : public AppTest {
 protected:
  // Rounding to the nearest step tolerates an error of up to half a step, about 12 of 255 levels,
  // from the encoding.
  static constexpr float kGreyStep = 0.1f;

  VideoPlayerTest() {
    RegisterMediaComponents();
    MovieEncoder encoder(_clip, {.width = 32, .height = 16, .frameRate = 10});
    Bitmap picture(32, 16);
    for (int index = 0; index < 10; ++index) {
      picture.Fill({index * kGreyStep, index * kGreyStep, index * kGreyStep});
      encoder.AddPicture(picture, index * 0.1s);
    }
    encoder.AddSound(Tone(600, 0.5, 1s));
    // The clip must be complete before a player opens it.
    encoder.Finish();
    Use(Build(R"({"VideoPlayer": {}, "AudioSource": {}})"));
  }

  void Use(const Ref<SceneObject>& object) {
    _player = object->GetComponent<VideoPlayer>();
    // Events of each player that was passed here go to the same list, so a test that changes
    // players keeps the earlier events.
    _player->OnEvent.Add(&_listener, [this](VideoEvent event) { _events.push_back(event); });
  }

  /// Which of the pictures is shown after some more frames.
  int PictureAfter(int frames, Seconds each = kFrame) {
    RunInStep(frames, each);
    return std::lround(_player->GetTexture()->ReadPixels().At(8, 8).g / kGreyStep);
  }

  float LoudnessOver(int frames) {
    // Drops what was heard so far, so that only the coming frames are measured.
    _listener.Take();
    RunInStep(frames);
    return Amplitude(_listener.Take(), 600);
  }

  const std::filesystem::path _clip = Folder() / "clip.mp4";
  Listener _listener;
  Ref<VideoPlayer> _player;
  std::vector<VideoEvent> _events;
};

TEST_F(VideoPlayerTest, EveryPictureIsShownOnTimeAndTheLastOneStays) {
  _player->OpenMedia(_clip, AutoPlay::Yes);
  EXPECT_TRUE(_player->IsMediaOpen() && _player->IsPlaying());
  // Frame 5 still shows picture 0 and frame 6 shows picture 1; frame 59, the last before the end,
  // shows picture 9.
  for (int frame = 1; frame < 60; ++frame) ASSERT_EQ(PictureAfter(1), frame / 6) << frame;
  EXPECT_THAT(_events, ElementsAre(FirstFrameReady));
  EXPECT_EQ(_player->Info().duration, 1s);

  EXPECT_EQ(PictureAfter(1), 9);
  EXPECT_FALSE(_player->IsPlaying());
  EXPECT_EQ(PictureAfter(20), 9);
  EXPECT_EQ(_player->Time(), 1s);
  EXPECT_THAT(_events, ElementsAre(FirstFrameReady, FinishedPlaying));

  _player->Play();
  // Play after the end begins anew: seven frames from zero reach picture 1.
  EXPECT_EQ(PictureAfter(7), 1);
}

TEST_F(VideoPlayerTest, ALoopHasNoSeamAndCanBeLeft) {
  _player->loop = true;
  _player->OpenMedia(_clip, AutoPlay::Yes);
  // Two and a half rounds: frame 60 is back at picture 0, and frame 150 shows 25 % 10 = 5.
  for (int frame = 1; frame <= 150; ++frame) ASSERT_EQ(PictureAfter(1), frame / 6 % 10) << frame;
  // Samples lost or doubled at a seam would shift the tone, and the shifted parts would partly
  // cancel in the sum.
  EXPECT_NEAR(Amplitude(_listener.Take(), 600), 0.5, 0.02) << "the tone keeps its phase";

  _player->loop = false;
  // Half a round, 30 frames, is left, so 40 frames pass the end. The two earlier turns of the loop
  // raised no FinishedPlaying.
  EXPECT_EQ(PictureAfter(40), 9);
  EXPECT_THAT(_events, ElementsAre(FirstFrameReady, FinishedPlaying));
}

TEST_F(VideoPlayerTest, SlowFramesLosePicturesButNoTime) {
  _player->loop = true;
  _player->OpenMedia(_clip, AutoPlay::Yes);
  RunInStep(8, 0.32s);
  // Eight frames of 0.32 s make 2.56 s, which is 0.56 s into the third round.
  EXPECT_NEAR(_player->Time().count(), 0.56, 1e-4);
  EXPECT_EQ(PictureAfter(1), 5);
}

TEST_F(VideoPlayerTest, TheControlsWorkAtAnyMoment) {
  _player->OpenMedia(_clip, AutoPlay::No);
  _player->Stop();
  // Opened without playing, the clip still shows its first picture.
  EXPECT_EQ(PictureAfter(20), 0);
  const auto texture = _player->GetTexture();

  _player->Play();
  EXPECT_EQ(PictureAfter(20), 3);
  _player->Pause();
  EXPECT_EQ(PictureAfter(20), 3);
  _player->Play();
  _player->Owner().SetActive(false);
  EXPECT_EQ(PictureAfter(20), 3);
  _player->Owner().SetActive(true);
  AppWide<FrameLoop>().SetPaused(true);
  EXPECT_EQ(PictureAfter(20), 3);
  AppWide<FrameLoop>().SetPaused(false);
  // Pause, inactivity and a paused loop each held the position, so playing goes on from frame 20:
  // 26 / 6 is 4.
  EXPECT_EQ(PictureAfter(6), 4);

  _player->Rewind();
  // Rewind goes to the start but does not stop: 13 frames later picture 2 is shown.
  EXPECT_EQ(PictureAfter(13), 2);
  _player->Stop();
  EXPECT_EQ(PictureAfter(13), 0);
  // The texture object stays the same throughout, so whoever holds it need not fetch it again.
  EXPECT_EQ(_player->GetTexture(), texture);

  _player->CloseMedia();
  _player->Play();
  EXPECT_FALSE(_player->IsMediaOpen() || _player->IsPlaying() || _player->GetTexture());
}

TEST_F(VideoPlayerTest, TheSoundGoesThroughTheSource) {
  _player->OpenMedia(_clip, AutoPlay::Yes);
  EXPECT_NEAR(LoudnessOver(10), 0.5, 0.03);
  _player->GetAudioSource()->volume = 0.5;
  EXPECT_NEAR(LoudnessOver(10), 0.25, 0.03);
  _player->mute = true;
  // One frame passes unmeasured, because the next line asks for exact silence.
  RunInStep(1);
  EXPECT_EQ(LoudnessOver(10), 0);
  _player->mute = false;
  _player->Pause();
  EXPECT_EQ(LoudnessOver(10), 0);
}

TEST_F(VideoPlayerTest, ATemplateOpensItsReferenceWithItsHints) {
  WriteFile("Ghost.media", R"({"video": "clip.mp4", "alphaPacking": "LeftRight"})");
  Use(Build(R"({"VideoPlayer": {"media": "Ghost"}})"));
  RunInStep(1);
  // Frames 12 to 17 all show picture 2, so it does not matter whether the single frame above
  // already counts as playing.
  EXPECT_EQ(PictureAfter(13), 2);
  EXPECT_EQ(_player->Hints().alphaPacking, Packing::LeftRight);

  _player->OpenMedia(Resources().Load<MediaReference>("clip"), AutoPlay::No);
  EXPECT_EQ(PictureAfter(13), 0);
  // The hints of the earlier reference must not stick to the next one.
  EXPECT_EQ(_player->Hints().alphaPacking, Packing::None);
}

TEST_F(VideoPlayerTest, AnUnusableVideoIsLoggedOnceAndClosed) {
  const std::filesystem::path files[] = {
      Folder() / "missing.mp4",
      WriteFile("cut.mp4", ReadBytes(_clip).substr(0, 2000)),
      Ffmpeg("-f lavfi -i sine=d=0.1", Folder() / "sound.m4a"),
  };
  for (const auto& file : files) {
    _player->OpenMedia(file, AutoPlay::Yes);
    RunInStep(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(file.string())));
    // Here Error is the VideoEvent, not the exception class: the using-declaration in the inner
    // namespace is found first. The exchange empties the list for the next file.
    EXPECT_THAT(std::exchange(_events, {}), ElementsAre(Error));
    EXPECT_FALSE(_player->IsMediaOpen() || _player->IsPlaying());
  }
}

TEST_F(VideoPlayerTest, APlayerCanGoWhileItsWorkerIsBusy) {
  // The player is destroyed from within its own event, so it must not touch itself after raising
  // one.
  _player->OnEvent.Add(&_listener, [this] { _player->Owner().DestroyNow(); });
  _player->OpenMedia(_clip, AutoPlay::Yes);
  // The second call replaces an opening that has had no frame to complete in.
  _player->OpenMedia(_clip, AutoPlay::Yes);
  RunInStep(3);
  EXPECT_FALSE(_player);

  Use(Build(R"({"VideoPlayer": {"media": "clip"}})"));
  RunFrames();
  Quit();
}

}  // namespace
}  // namespace miravo
