/*
 * Plays sounds through the frame loop and checks the mixed samples themselves. A Listener collects
 * the output as interleaved floats, and each Take returns what has gathered since the one before.
 * Most tests play a constant level, so the last sample directly shows the product of all gains.
 */
#include "MediaTools.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/audio/AudioSource.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using testing::AllOf;
using testing::Each;
using testing::FloatNear;

// One default frame lasts 1/60 s, which is 800 samples for each channel at 48 kHz.
constexpr size_t kFloatsInAFrame = 800 * kChannels;

class AudioTest : public AppTest {
 protected:
  AudioTest() {
    RegisterMediaComponents();
    // Main.mixer exposes the root's volume as "All" and that of BGM as "BGMVolume", while SFX
    // stays at -20 dB, a factor of 0.1.
    WriteFile("Main.mixer", R"({"name": "Master", "parameter": "All", "groups": [
        {"name": "BGM", "parameter": "BGMVolume"}, {"name": "SFX", "volume": -20}]})");
  }

  /// A source that loops one level, in which every change of gain shows.
  static Ref<AudioSource> PlayLevel(float level) {
    return SceneObject::Create("Level")->AddComponent<AudioSource>([&](AudioSource& source) {
      source.clip = Make<AudioClip>(std::vector(1000, level));
      source.loop = true;
    });
  }

  /// The level that the output settles at.
  float Level() {
    // Two frames, because a change of gain is faded in and the first frame may still hold the
    // fade.
    RunFrames(2);
    return _listener.Take().back();
  }

  Listener _listener;
};

TEST_F(AudioTest, SoundFilesKeepTheirLengthPitchAndSides) {
  const struct {
    std::string file;
    std::string source;
    float right;
  } cases[] = {
      {"mono.wav", "0.5*sin(2*PI*440*t):s=22050", 0.5},
      {"left.flac", "0.5*sin(2*PI*440*t)|0:s=96000", 0},
      {"left.mp3", "0.5*sin(2*PI*440*t)|0:s=44100", 0},
      {"left.m4a", "0.5*sin(2*PI*440*t)|0:s=48000", 0},
      {"left.ogg", "0.5*sin(2*PI*440*t)|0:s=44100", 0},
  };
  // The mono file must sound on both sides, the others on the left alone. The files have different
  // sample rates, so a missing conversion would move the tone away from 440 Hz or change its
  // length.
  for (const auto& [file, source, right] : cases) {
    SCOPED_TRACE(file);
    Ffmpeg(Format("-f lavfi -i 'aevalsrc={0}:d=0.5'", source), Folder() / file);
    const auto clip = Resources().Load<AudioClip>(file);
    EXPECT_NEAR(clip->Length().count(), 0.5, 0.004);
    EXPECT_NEAR(Amplitude(clip->Sound(), 440, 0), 0.5, 0.04);
    EXPECT_NEAR(Amplitude(clip->Sound(), 440, 1), right, 0.02);
  }
}

TEST_F(AudioTest, AnUnusableSoundIsLoggedAndItsObjectStillWorks) {
  WriteFile("empty.wav", "");
  WriteFile("noise.mp3", std::string(5000, 'x'));
  // By default ffmpeg writes the index of an MP4 file at the end, so the first half has sound data
  // but no index.
  const auto whole = ReadBytes(Ffmpeg("-f lavfi -i sine=d=1", Folder() / "whole.m4a"));
  WriteFile("cut.m4a", whole.substr(0, whole.size() / 2));

  for (const std::string file : {"empty.wav", "noise.mp3", "cut.m4a"}) {
    const auto object = Build(Format(R"({{"AudioSource": {{"clip": "{0}"}}}})", file));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(file)));
    EXPECT_FALSE(object->GetComponent<AudioSource>()->IsPlaying());
  }
  EXPECT_EQ(Level(), 0);
}

TEST_F(AudioTest, TheOutputKeepsPaceWithTheFrameClock) {
  // 48000 / 70 is about 685.7 samples, so the fraction must be carried from frame to frame for the
  // total to come out exact.
  RunFrames(70, Seconds(1.0 / 70));
  EXPECT_EQ(_listener.Take().size(), kSampleRate * kChannels);

  // The hour is cut to a third of a second, which is 20 frames of output; the ordinary frame after
  // it makes 21.
  RunFrames(1, 1h);
  RunFrames();
  EXPECT_EQ(_listener.Take().size(), 21 * kFloatsInAFrame)
      << "a stall counts as a third of a second";
}

TEST_F(AudioTest, AClipPlaysSampleForSampleAndLoopsWithoutAGap) {
  std::vector<float> sound(1100 * kChannels);
  // Every value differs, so a lost, repeated or swapped sample shows up.
  for (size_t at = 0; at < sound.size(); ++at) sound[at] = static_cast<float>(at) / 10000;
  const auto source = PlayLevel(0);
  source->clip = Make<AudioClip>(sound);
  source->Play();

  // Two frames play 1600 samples per channel, 500 into the second round of 1100. Without looping
  // the clip then ends at 2200, within the next three frames.
  RunFrames(2);
  source->loop = false;
  EXPECT_TRUE(source->IsPlaying());
  RunFrames(3);
  EXPECT_FALSE(source->IsPlaying());

  const auto heard = _listener.Take();
  EXPECT_TRUE(std::ranges::equal(std::span(heard).first(sound.size()), sound));
  EXPECT_TRUE(std::ranges::equal(std::span(heard).subspan(sound.size(), sound.size()), sound));
  EXPECT_EQ(heard.back(), 0);
}

TEST_F(AudioTest, GroupsAndSourcesMultiplyTheirGains) {
  const auto mixer = Resources().Load<AudioMixer>("Main");
  const auto source = PlayLevel(0.5);
  source->group = mixer->FindGroup("BGM");
  EXPECT_FLOAT_EQ(Level(), 0.5);

  source->volume = 0.5;
  // -14 and -6 dB add up to -20 dB, a factor of 0.1, so the level is 0.5 × 0.5 × 0.1 = 0.025.
  mixer->SetFloat("BGMVolume", -14);
  mixer->SetFloat("All", -6);
  EXPECT_NEAR(Level(), 0.025, 1e-6);

  // 99 is clamped to 20. Added up plainly, -80 and 20 dB would leave a faint -60 dB, so the lowest
  // setting must count as zero gain.
  mixer->SetFloat("All", 99);
  mixer->SetFloat("BGMVolume", -80);
  EXPECT_EQ(mixer->GetFloat("All"), 20);
  EXPECT_EQ(Level(), 0) << "the lowest volume is silence, whatever comes after it";

  // 0.25 × 10 would give 2.5, which is cut to 1.
  mixer->SetFloat("BGMVolume", 0);
  EXPECT_EQ(Level(), 1) << "the output is limited";

  EXPECT_FALSE(mixer->FindGroup("Voice"));
  EXPECT_THROW(mixer->SetFloat("Voice", 0), KeyNotFoundError);
}

TEST_F(AudioTest, ATemplateNamesItsGroupAndACloneKeepsIt) {
  Ffmpeg("-f lavfi -i aevalsrc=0.5:d=1", Folder() / "level.wav");
  const auto object = Build(R"({"AudioSource":
      {"clip": "level", "group": {"mixer": "Main", "path": "Master/SFX"}}})");
  EXPECT_NEAR(Level(), 0.05, 1e-4);
  // Two equal levels add up to 2 × 0.05. A clone that had lost its group would bring the sum to
  // 0.55.
  Instantiate(*object);
  EXPECT_NEAR(Level(), 0.1, 1e-4);

  EXPECT_THAT([&] { Build(R"({"AudioSource": {"group": {"mixer": "Main", "path": "SFY"}}})"); },
              ThrowsMessage<JsonError>(AllOf(HasSubstr("AudioSource.group"), HasSubstr("SFY"))));
}

TEST_F(AudioTest, NothingThatEndsOrSoftensASoundClicks) {
  const auto mixer = Resources().Load<AudioMixer>("Main");
  // The mixer change comes last because it stays in force and would silence the sources of later
  // rounds.
  const std::function<void(AudioSource&)> changes[] = {
      [](AudioSource& source) { source.mute = true; },
      [](AudioSource& source) { source.volume = 0; },
      [](AudioSource& source) { source.Stop(); },
      [](AudioSource& source) { source.Owner().DestroyNow(); },
      [&](AudioSource&) { mixer->SetFloat("BGMVolume", -80); },
  };
  for (const auto& change : changes) {
    const auto source = PlayLevel(1);
    source->group = mixer->FindGroup("BGM");
    RunFrames();
    change(*source);
    RunFrames(20, 1ms);

    const auto heard = _listener.Take();
    float steepest = 0;
    for (size_t at = kChannels; at < heard.size(); ++at) {
      // Compares neighbours on the same side, as the channels are interleaved. A limit of 0.025
      // spreads the fall from 1 to 0 over more than 40 samples.
      steepest = std::max(steepest, std::abs(heard[at] - heard[at - kChannels]));
    }
    EXPECT_EQ(heard.front(), 1);
    EXPECT_EQ(heard.back(), 0);
    EXPECT_LT(steepest, 0.025);
  }
}

TEST_F(AudioTest, APausedApplicationIsSilentAndKeepsItsPlace) {
  const auto source = PlayLevel(0.5);
  // The clip has 1000 floats, less than the ten paused frames. Had its place moved on during the
  // pause, it would be over and the first sample would be 0.
  source->loop = false;
  AppWide<FrameLoop>().SetPaused(true);
  RunFrames(10);
  EXPECT_THAT(_listener.Take(), AllOf(testing::SizeIs(10 * kFloatsInAFrame), Each(0)));

  AppWide<FrameLoop>().SetPaused(false);
  RunFrames();
  EXPECT_THAT(_listener.Take().front(), FloatNear(0.5, 1e-6));
}

}  // namespace
}  // namespace miravo
