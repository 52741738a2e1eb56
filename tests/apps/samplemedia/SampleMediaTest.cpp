/*
 * Checks the sample media by decoding them again. The fixture has sample::WriteMedia write them
 * into the test's folder; the tests then open files from there with the video and sound decoders
 * and measure size, length, brightness and loudness within tolerances.
 */
#include "platform/media/codecs/SoundDecoder.h"
#include "platform/media/codecs/VideoDecoder.h"
#include "samplemedia/SampleMedia.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;

MediaSource Source(const fs::path& file) { return MediaSource::File(file); }

/// The brightest and darkest grey among the pixels of one column range of a picture.
std::pair<float, float> Range(const Bitmap& picture, int left, int right) {
  // Both start at the opposite ends, so the first pixel replaces them; an empty range would return
  // (1, 0).
  float darkest = 1;
  float brightest = 0;
  for (int y = 0; y < picture.Height(); y += 4) {
    for (int x = left; x < right; x += 4) {
      const Color colour = picture.At(x, y);
      const float grey = (colour.r + colour.g + colour.b) / 3;
      darkest = std::min(darkest, grey);
      brightest = std::max(brightest, grey);
    }
  }
  return {darkest, brightest};
}

class SampleMediaTest : public AppTest {
 protected:
  SampleMediaTest() { sample::WriteMedia(_out); }

  const fs::path _out = Folder() / "media";
};

TEST_F(SampleMediaTest, TheVideosLoopForSixSecondsWithSoundAndTheLanternsCarryTheirTransparency) {
  struct Case {
    std::string path;
    int width;
    int height;
  };
  for (const Case& c :
       {Case{"Videos/Lanterns.mp4", 720, 540}, {"Videos/Fireworks.mp4", 360, 540}}) {
    SCOPED_TRACE(c.path);
    VideoDecoder video(Source(_out / c.path));
    EXPECT_EQ(video.Info().width, c.width);
    EXPECT_EQ(video.Info().height, c.height);
    EXPECT_NEAR(video.Info().duration.count(), 6, 0.05);
    EXPECT_TRUE(video.Info().hasSound);
  }

  // Two seconds in, lanterns are under way: the right half, their transparency, is clear around
  // them and solid on them, and the colour on the left is warm where they are.
  VideoDecoder lanterns(Source(_out / "Videos/Lanterns.mp4"));
  Bitmap picture;
  // Frames come in order of time, so the loop leaves the first one at two seconds or later in the
  // picture.
  while (lanterns.Read(picture) < Seconds(2)) {
  }
  const auto [clear, solid] = Range(picture, 360, 720);
  EXPECT_LT(clear, 0.05f);
  EXPECT_GT(solid, 0.9f);
  int warm = 0;
  for (int y = 0; y < 540; y += 4) {
    for (int x = 0; x < 360; x += 4) {
      // Each 720-pixel frame holds colour on the left and transparency on the right: the pixel at
      // x has its alpha at x + 360.
      const Color alpha = picture.At(x + 360, y);
      const Color colour = picture.At(x, y);
      if (alpha.r > 0.9f) warm += colour.r > colour.b + 0.3f;
    }
  }
  EXPECT_GT(warm, 20);
}

TEST_F(SampleMediaTest, TheSoundsAreHeardForTheirLength) {
  for (const auto& [path, seconds] :
       {std::pair{"Audio/Hoot.m4a", 2.6}, std::pair{"Audio/MusicBox.m4a", 6.0}}) {
    SCOPED_TRACE(path);
    SoundDecoder sound(Source(_out / path));
    // Room for eight seconds, more than the longest sound expected, so one that runs too long is
    // measured and not cut off at the right length.
    std::vector<float> floats(static_cast<size_t>(8 * kSampleRate * kChannels));
    const size_t read = sound.Read(floats);
    EXPECT_NEAR(static_cast<double>(read) / (kSampleRate * kChannels), seconds, 0.05);
    float loudest = 0;
    for (size_t at = 0; at < read; ++at) loudest = std::max(loudest, std::abs(floats[at]));
    EXPECT_GT(loudest, 0.3f);
    EXPECT_LE(loudest, 1.0f);
  }
}

}  // namespace
}  // namespace miravo
