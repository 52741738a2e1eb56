/*
 * Checks the decoders and the encoder against files that ffmpeg and ffprobe write or read, so that
 * a mistake shared by both sides of this code can't cancel out. Pictures are compared by the
 * colours of their corners and sounds by their samples. Ffmpeg makes the decoder's input, and the
 * encoder's output goes back through ffprobe, ffmpeg or the decoder. Damaged files, full disks and
 * paths that lead elsewhere must end in the expected error type.
 */
#include <sys/stat.h>

#include <random>

#include "MediaTools.h"
#include "platform/media/audio/AudioClip.h"
#include "platform/media/codecs/MovieEncoder.h"
#include "platform/media/codecs/SoundDecoder.h"
#include "platform/media/codecs/VideoDecoder.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

class CodecsTest : public AppTest {
 protected:
  static Bitmap FirstPicture(const std::filesystem::path& file) {
    Bitmap picture;
    VideoDecoder(MediaSource::File(file)).Read(picture);
    return picture;
  }

  // Reads to the end, where NextTime yields nothing, and uses one bitmap for all pictures.
  static std::vector<double> TimesOf(VideoDecoder& decoder) {
    std::vector<double> times;
    for (Bitmap picture; decoder.NextTime();) times.push_back(decoder.Read(picture).count());
    return times;
  }

  // No test here creates the "out" folder before giving this path to the encoder.
  const std::filesystem::path _movie = Folder() / "out" / "movie.mp4";
};

TEST_F(CodecsTest, TheDecoderFollowsTheColourMatrixAndRange) {
  // The untagged files do not say which matrix they use, and the 720-line one is made with BT.709,
  // so the decoder has to choose for itself. A wrong matrix or range would shift the corner
  // colours.
  const std::pair<std::string, std::string> cases[] = {
      {"709.mp4", "-vf scale=out_color_matrix=bt709,format=yuv420p -colorspace bt709"},
      {"untagged.mp4", "-pix_fmt yuv420p"},
      {"untagged-hd.mp4", "-vf scale=-2:720:out_color_matrix=bt709,format=yuv420p"},
      {"full.mp4", "-pix_fmt yuvj420p"},
      {"full.webm", "-vf scale=out_range=pc,format=yuv420p -color_range pc"},
      {"deep.mkv", "-vf scale=out_color_matrix=bt2020,format=yuv444p10 -colorspace bt2020nc"},
      {"odd.mov", "-vf scale=33:21 -c:v png"},
  };
  for (const auto& [file, options] : cases) {
    Ffmpeg(QuartersInput(0.03) + " -crf 4 " + options, Folder() / file);
    EXPECT_EQ(Corners(FirstPicture(Folder() / file)), "RGBW") << file;
  }
}

TEST_F(CodecsTest, TheDecoderShowsPicturesUprightAndInSquarePixels) {
  const auto stored = Ffmpeg(QuartersInput(0.1) + " -pix_fmt yuv420p", Folder() / "stored.mp4");
  // The corners run top left, top right, bottom left, bottom right. Turning RG over BW by 180
  // degrees gives WB over GR, hence "WBGR". With an aspect of 2, 48 lines make a width of 96.
  const struct {
    std::string options;
    int width;
    std::string corners;
  } cases[] = {
      {"-metadata:s:v rotate=90", 48, "GWRB"},
      {"-metadata:s:v rotate=180", 64, "WBGR"},
      {"-metadata:s:v rotate=270", 48, "BRWG"},
      {"-aspect 2", 96, "RGBW"},
  };
  for (const auto& [options, width, corners] : cases) {
    const auto file =
        Ffmpeg(Format("-i {0} -c copy {1}", stored.string(), options), Folder() / "shown.mp4");
    const Bitmap picture = FirstPicture(file);
    EXPECT_EQ(picture.Width(), width) << options;
    EXPECT_EQ(Corners(picture), corners) << options;
  }
}

TEST_F(CodecsTest, TheDecoderTimesPassesOverAndRewinds) {
  // The second starts at 1.4 s, and the third does not say how long it is.
  for (const std::string options : {"-f mp4", "-c:v libx264 -f mpegts", "-live 1 -f matroska"}) {
    SCOPED_TRACE(options);
    const auto file = Ffmpeg("-f lavfi -i testsrc2=s=64x48:r=4:d=1 " + options, Folder() / "clip");
    VideoDecoder decoder(MediaSource::Memory("clip", ReadBytes(file)));
    EXPECT_NEAR(decoder.Info().duration.count(), 1, 0.01);
    EXPECT_THAT(TimesOf(decoder),
                testing::Pointwise(testing::DoubleNear(1e-3), {0., .25, .5, .75}));

    decoder.Rewind();
    Bitmap picture;
    // The pictures at 0 and 0.25 s are passed over. The one at 0.5 s is the last due by 0.7 s, and
    // the one at 0.75 s is still to come.
    EXPECT_NEAR(decoder.Read(picture, 0.7s).count(), 0.5, 1e-3);
  }
}

TEST_F(CodecsTest, ARewoundSoundIsTheSameAgain) {
  for (const std::string file : {"tone.m4a", "tone.mp3"}) {
    SoundDecoder decoder(MediaSource::File(Ffmpeg("-f lavfi -i sine=d=0.2", Folder() / file)));
    // The buffers outlast the tone, so the comparison covers its start and its end. State left in
    // the codec from the first pass would show as a difference.
    std::vector<float> first(kSampleRate), second(kSampleRate);
    decoder.Read(first);
    decoder.Rewind();
    decoder.Read(second);
    EXPECT_TRUE(first == second) << file;
  }
}

TEST_F(CodecsTest, NeitherAPathNorAFileLeadsToAnotherFile) {
  const std::string video = Ffmpeg("-f lavfi -i testsrc2=s=64x48:d=0.1", Folder() / "real.ts");
  const auto pipe = Folder() / "pipe.mp4";
  // Opening a pipe for reading waits until someone writes, so the decoder has to refuse it without
  // such a wait.
  mkfifo(pipe.c_str(), 0600);
  // Ffmpeg's libraries read "file:" and "concat:" as protocols. Here they must count as part of a
  // file name, which does not exist.
  for (const std::string& path : {"file:" + video, "concat:" + video, pipe.string()}) {
    EXPECT_THROW(VideoDecoder(MediaSource::File(path)), FileNotFoundError) << path;
  }

  const std::filesystem::path lists[] = {
      WriteFile("list.ffconcat", "ffconcat version 1.0\nfile real.ts\n"),
      WriteFile(
          "list.m3u8",
          Format("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n{0}\n#EXT-X-ENDLIST\n", video)),
  };
  for (const auto& list : lists) {
    // Shows that ffprobe does follow the list to the real video, so the list is well formed and
    // the refusal below comes from the decoder.
    ASSERT_THAT(Ffprobe(list, "stream=width"), HasSubstr("64"));
    EXPECT_THROW(VideoDecoder(MediaSource::File(list)), InvalidDataError) << list;
  }
}

TEST_F(CodecsTest, DamagedFilesFailByNameOrPlayButNeverCrash) {
  const std::string whole = ReadBytes(
      Ffmpeg("-f lavfi -i testsrc2=s=64x48:d=0.5 -f lavfi -i sine=d=0.5 -movflags faststart",
             Folder() / "whole.mp4"));
  const auto decode = [](std::string bytes) {
    const auto source = MediaSource::Memory("broken.mp4", std::move(bytes));
    VideoDecoder pictures(source);
    TimesOf(pictures);
    std::vector<float> sound(kSampleRate * kChannels);
    SoundDecoder(source).Read(sound);
  };
  EXPECT_THAT([&] { decode(whole.substr(0, whole.size() * 3 / 4)); },
              ThrowsMessage<InvalidDataError>(HasSubstr("broken.mp4")));

  // The fixed seed gives the same damage on every run, so a failing round can be repeated.
  std::mt19937 random(1);
  for (int round = 0; round < 100; ++round) {
    std::string bytes = whole;
    for (int hit = 0; hit < 20; ++hit) bytes[random() % bytes.size()] = static_cast<char>(random());
    try {
      // Damage that still plays is accepted. Any exception other than InvalidDataError escapes the
      // catch and fails the test.
      decode(bytes);
    } catch (const InvalidDataError& error) {
      EXPECT_THAT(error.what(), HasSubstr("broken.mp4"));
    }
  }
}

TEST_F(CodecsTest, OtherProgramsReadWhatTheEncoderWrites) {
  MovieEncoder encoder(_movie, {.width = 65, .height = 49, .frameRate = 10});
  // At 10 pictures a second, 0.22 s falls into the slot of 0.2 s and gets no packet of its own.
  // The first picture counts from 0, and the packet at 0.9 s stretches the video to the full
  // second of sound.
  for (const Seconds time : {0.1s, 0.2s, 0.22s, 0.7s}) encoder.AddPicture(Quarters(65, 49), time);
  encoder.AddSound(Tone(440, 0.5, 1s));
  // The movie appears under its name only once Finish has run, so nobody meets a half-written one.
  EXPECT_FALSE(std::filesystem::exists(_movie));
  encoder.Finish();

  EXPECT_THAT(FilesIn(Folder()), ElementsAre("movie.mp4"));
  // 4:2:0 colour needs even sides, so 65 × 49 becomes 64 × 48.
  EXPECT_EQ(
      Ffprobe(_movie, "stream=codec_name,width,height,pix_fmt,color_range,color_space,duration"),
      "h264 64 48 yuv420p tv bt709 1.000000 aac 1.000000");
  EXPECT_EQ(Corners(FirstPictureByFfmpeg(_movie, 64, 48)), "RGBW");
  EXPECT_EQ(Ffprobe(_movie, "packet=pts_time -select_streams v"),
            "0.000000 0.200000 0.700000 0.900000");
}

TEST_F(CodecsTest, TheEncoderTagsATurnedMovie) {
  MovieEncoder encoder(_movie, {.width = 64, .height = 48, .quarterTurns = 1, .hasSound = false});
  encoder.AddPicture(Quarters(64, 48), 0s);
  encoder.Finish();
  // One quarter turn clockwise makes RG over BW into BR over WG, and the sides swap to 48 × 64.
  EXPECT_EQ(Corners(FirstPictureByFfmpeg(_movie, 48, 64)), "BRWG");
  EXPECT_EQ(Corners(FirstPicture(_movie)), "BRWG");
}

TEST_F(CodecsTest, ASoundComesBackInStepAndAtItsExactLength) {
  const auto tone = Tone(440, 0.5, 0.25s);
  MovieEncoder encoder(Folder() / "tone.m4a", {});
  encoder.AddSound(tone);
  encoder.Finish();

  const auto clip = Resources().Load<AudioClip>("tone");
  // AAC stores blocks of 1024 samples, and 0.25 s is 12000, about 11.7 blocks. The padding and the
  // encoder's delay must therefore be trimmed for the size and the samples to match.
  ASSERT_EQ(clip->Sound().size(), tone.size());
  for (size_t at = 4000; at < 5000; ++at) ASSERT_NEAR(clip->Sound()[at], tone[at], 0.02);
}

TEST_F(CodecsTest, AnUnfinishedOrFailedMovieLeavesNoFile) {
  // The encoder is destroyed at the end of this statement without Finish, which must also remove
  // its unfinished file.
  MovieEncoder(_movie, {}).AddSound(Tone(440, 0.5, 0.1s));
  EXPECT_THAT(FilesIn(Folder()), IsEmpty());

  const auto write = [&] {
    // Declared before the encoder and so destroyed after it: the encoder has to clean up while the
    // disk is still full.
    const FullDisk disk(1000);
    MovieEncoder encoder(_movie, {});
    encoder.AddSound(Tone(440, 0.5, 0.5s));
    encoder.Finish();
  };
  EXPECT_THAT(write, ThrowsMessage<IoError>(HasSubstr("movie.mp4")));
  EXPECT_THAT(FilesIn(Folder()), IsEmpty());
}

}  // namespace
}  // namespace miravo
