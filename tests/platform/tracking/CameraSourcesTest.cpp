/*
 * Runs the file-based camera sources against the app's frame loop and checks what arrives in the
 * shared CameraFrames. A test writes a clip or a still into the test folder, starts a source on
 * it, and steps frames by hand, so timestamps and picture numbers can be predicted. The remaining
 * tests build sources without starting them, to check the intrinsics they take and the errors they
 * raise for files and devices that cannot be used.
 */
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/device/CameraFrames.h"
#include "platform/media/codecs/MovieEncoder.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/tracking/camera/CameraFiles.h"
#include "platform/tracking/camera/PictureSource.h"
#include "platform/tracking/camera/VideoDeviceSource.h"
#include "platform/tracking/camera/VideoFileSource.h"
#include "support/AppTest.h"

namespace miravo::tracking {
namespace {

using testing::HasSubstr;

class CameraSourcesTest : public AppTest {
 protected:
  static constexpr int kPictures = 10;
  static constexpr int kRate = 10;

  /// A second of video whose pictures are each one shade of grey, brighter picture by picture.
  std::filesystem::path WriteVideo() const {
    const auto file = Folder() / "clip.mp4";
    MovieEncoder encoder(file, {.width = 96, .height = 64, .frameRate = kRate, .hasSound = false});
    for (int index = 0; index < kPictures; ++index) {
      Bitmap picture(96, 64);
      const float shade = static_cast<float>(Shade(index)) / 255;
      picture.Fill(Color{shade, shade, shade, 1});
      encoder.AddPicture(picture, Seconds(static_cast<double>(index) / kRate));
    }
    encoder.Finish();
    return file;
  }

  // Shades run from 25 to 205 in steps of 20, so a tolerance of 4 for coding loss cannot confuse
  // two pictures.
  static int Shade(int index) { return 25 + 20 * index; }

  /// The mean of the red channel.
  static double Brightness(const miravo::CameraFrame& frame) {
    const int channels = frame.format == CameraPixelFormat::Rgba8 ? 4 : 3;
    double sum = 0;
    for (size_t at = 0; at < frame.pixels.size(); at += channels) sum += frame.pixels[at];
    // The sum covers size / channels pixels, so this is their mean; a frame without pixels would
    // give NaN.
    return sum * channels / static_cast<double>(frame.pixels.size());
  }

  CameraFrames& frames = AppWide<CameraFrames>();
};

TEST_F(CameraSourcesTest, AVideoFileGivesEachPictureInTheFrameThatReachesItsTimeAndLoops) {
  VideoFileSource source(WriteVideo());
  EXPECT_EQ(source.CameraIntrinsics(), IntrinsicsFromFieldOfView(96, 64, kDefaultFieldOfView));
  source.Start(frames);
  EXPECT_TRUE(source.IsRunning());

  // Six frames of the player's to each picture of the file, and two and a half times through it.
  for (int frame = 1; frame <= 150; ++frame) {
    RunFrames();
    const auto latest = frames.Latest();
    ASSERT_NE(latest, nullptr);
    // At frame 150 this is 25: timestamp 2.5, the file's sixth picture (25 % 10 = 5, shade 125),
    // number 26. Time and number keep climbing when the file loops.
    const int shown = frame / 6;
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    ASSERT_NEAR(latest->timestamp, shown / static_cast<double>(kRate), 1e-6);
    ASSERT_NEAR(Brightness(*latest), Shade(shown % kPictures), 4);
    ASSERT_EQ(latest->number, static_cast<uint64_t>(shown + 1)) << "each picture once";
    ASSERT_EQ(latest->width, 96);
    ASSERT_EQ(latest->intrinsics.fx, static_cast<float>(source.CameraIntrinsics().fx));
  }

  // A long frame passes over the pictures that it covers.
  RunFrames(1, Seconds(0.35));
  // 2.5 + 0.35 = 2.85 s lands on picture 28, at 2.8 s; the skipped ones take no number, so 26
  // becomes 27.
  EXPECT_NEAR(frames.Latest()->timestamp, 2.8, 1e-6);
  EXPECT_EQ(frames.Latest()->number, 27u);

  source.Stop();
  EXPECT_FALSE(source.IsRunning());
  RunFrames(12);
  EXPECT_EQ(frames.Latest()->number, 27u) << "nothing after stopping";
}

TEST_F(CameraSourcesTest, APictureComesAtASteadyRateWithNoiseOfItsOwnInEachFrame) {
  Bitmap still(40, 30, PixelFormat::Rgb8);
  still.Fill(Color{0.5f, 0.25f, 0.75f, 1});
  const auto file = Folder() / "still.png";
  WritePng(still, file);

  PictureSource source(file);
  source.Start(frames);
  std::vector<std::vector<uint8_t>> seen;
  for (int frame = 1; frame <= 8; ++frame) {
    RunFrames();
    seen.push_back(frames.Latest()->pixels);
  }
  // Frame 1 shows the first picture and each even frame a new one, so frame 8 shows the fifth, at
  // 4 / 30 s.
  EXPECT_NEAR(frames.Latest()->timestamp, 4 / 30.0, 1e-6) << "at 30 a second";
  EXPECT_EQ(frames.Latest()->number, 5u);
  // Frames 2 and 4, which show different pictures; neighbours such as 2 and 3 share one.
  EXPECT_NE(seen[1], seen[3]) << "never the same bytes twice";
  for (size_t at = 0; at < seen.back().size(); ++at) {
    ASSERT_LE(std::abs(seen.back()[at] - still.Bytes()[at]), 2);
  }
  source.Stop();
}

TEST_F(CameraSourcesTest, TakesTheCameraFromAFileBesideThePictureOrAssumesSixtyDegrees) {
  const auto file = Folder() / "still.png";
  WritePng(Bitmap(64, 48, PixelFormat::Rgb8), file);
  const Intrinsics assumed = PictureSource(file).Frame().intrinsics;
  // Half the width over the tangent of half the angle: 32 / tan 30° is about 55.4.
  EXPECT_NEAR(assumed.fx, 32 / std::tan(std::numbers::pi / 6), 1e-9);
  EXPECT_EQ(assumed.cx, 31.5);

  WriteFile("still.png.camera.json",
            R"({"fx": 100, "fy": 110, "cx": 63.5, "cy": 47.5, "width": 128, "height": 96})");
  // Half the size halves the focal lengths, and centres scale about pixel middles: (63.5 + 0.5) /
  // 2 - 0.5 = 31.5.
  EXPECT_EQ(PictureSource(file).Frame().intrinsics, (Intrinsics{50, 55, 31.5, 23.5, 64, 48}))
      << "scaled to the picture's size";

  WriteFile("still.png.camera.json", R"({"fx": 0})");
  EXPECT_THAT([&] { PictureSource{file}; },
              ThrowsMessage<InvalidDataError>(HasSubstr("still.png.camera.json")));
}

TEST_F(CameraSourcesTest, ASourceThatCannotOpenFailsNamingWhatItTried) {
  const auto damaged = WriteFile("damaged.mp4", "not a movie at all");
  const auto plain = WriteFile("plain.txt", "not a device");
  // Puts the caught type before the message, so one substring can check both. Handlers are tried
  // in order, so IoError stands before Error. With nothing thrown it gives "none", which contains
  // none of the expected texts.
  const auto failure = [](const auto& open) {
    try {
      open();
    } catch (const IoError& error) {
      return "IoError: " + std::string(error.what());
    } catch (const Error& error) {
      return "Error: " + std::string(error.what());
    }
    return std::string("none");
  };
  EXPECT_THAT(failure([] { VideoDeviceSource{"/dev/video-that-is-not-there"}; }),
              HasSubstr("IoError: There is no video device /dev/video-that-is-not-there."));
  EXPECT_THAT(
      failure([&] { VideoDeviceSource{plain}; }),
      HasSubstr(Format("IoError: The video device {0} is not a video device", plain.string())));
  EXPECT_THAT(failure([&] { VideoFileSource{damaged}; }), HasSubstr(damaged.string()));
  EXPECT_THAT(failure([&] { VideoFileSource{Folder() / "none.mp4"}; }), HasSubstr("none.mp4"));
}

}  // namespace
}  // namespace miravo::tracking
