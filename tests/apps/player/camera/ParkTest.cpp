/*
 * Checks what the park's camera draws and how its walker moves, mostly by standing the walker
 * somewhere and examining pixels. Where light matters, a test sets the clock before it makes the
 * park. Pictures come in two ways: running frames publishes them to the app-wide CameraFrames,
 * which the fixture holds open, while Photograph returns one directly. Poster checks project
 * points of the poster through the camera's true pose, so the walker must stay put between taking
 * a picture and comparing it.
 */
#include "platform/core/loop/Clock.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/tracking/image/ImageTarget.h"
#include "platform/widgets/input/Input.h"
#include "player/camera/Park.h"
#include "player/display/WindowEvents.h"
#include "support/PictureTest.h"

namespace miravo {
namespace {

class ParkTest : public PictureTest {
 protected:
  /// As the module's tracking camera does while it runs.
  ParkTest() { AppWide<CameraFrames>().Open(); }

  /// Park time is eight hours ahead of UTC.
  static void SetParkHour(int hour) {
    // Adding 16 is subtracting 8 modulo 24 without going negative: 13 h gives 29 % 24 = 5, and 22
    // h gives 14. The date stays the same, so only the hour is meaningful.
    const int utc = (hour + 16) % 24;
    AppWide<Clock>().SetUtcNow(
        *ParseDateTime(Format("2026-06-01T{0}{1}:00", utc < 10 ? "0" : "", utc)));
  }

  static std::shared_ptr<const CameraFrame> Latest() {
    const auto frame = AppWide<CameraFrames>().Latest();
    EXPECT_TRUE(frame);
    return frame;
  }

  static Bitmap ToBitmap(const CameraFrame& frame) {
    Bitmap bitmap(frame.width, frame.height, PixelFormat::Rgba8);
    std::ranges::copy(frame.pixels, bitmap.Bytes().begin());
    return bitmap;
  }

  static float Luminance(Color colour) {
    return 0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b;
  }

  /// Round a pixel of a picture, counting rows from the top, over a square of `reach` pixels each
  /// way. None outside the picture.
  static std::optional<float> LuminanceAt(const Bitmap& picture, Vec2 pixel, int reach) {
    const int x = static_cast<int>(std::round(pixel.x));
    const int y = static_cast<int>(std::round(pixel.y));
    // The whole square must fit, not just its middle: with a reach of 2 in a picture 640 wide, x
    // may run from 2 to 637.
    if (x < reach || y < reach || x >= picture.Width() - reach || y >= picture.Height() - reach) {
      return std::nullopt;
    }
    float sum = 0;
    for (int row = y - reach; row <= y + reach; ++row) {
      for (int column = x - reach; column <= x + reach; ++column) {
        // Bitmap counts its rows from the bottom, so row 0 from the top of a picture 480 high is
        // read at 479.
        sum += Luminance(picture.At(column, picture.Height() - 1 - row));
      }
    }
    return sum / ((2 * reach + 1) * (2 * reach + 1));
  }

  static double MeanBrightness(const CameraFrame& frame) {
    double sum = 0;
    for (size_t index = 0; index < frame.pixels.size(); index += 4) {
      sum += frame.pixels[index] + frame.pixels[index + 1] + frame.pixels[index + 2];
    }
    // Alpha is left out of both the sum and the count, so three values of every four bytes are
    // averaged; counting it would shift the day and night means.
    return sum / (static_cast<double>(frame.pixels.size()) / 4 * 3);
  }

  /// How closely the camera's picture of a poster follows a printed picture, where the
  /// poster's place and the camera's true pose put it: the correlation of their luminance on a grid
  /// over the poster, from -1 to 1.
  static double Likeness(const ParkPoster& poster, const Bitmap& printed, const ParkCamera& camera,
                         const CameraFrame& frame) {
    const Bitmap seen = ToBitmap(frame);
    std::vector<std::pair<double, double>> samples;
    // Steps are fractions of the poster's size from its middle. Stopping at 0.45 keeps clear of
    // the edges, where a small error in the pose would sample the wall, and leaves room for the
    // wider square read from the printed picture.
    for (float across = -0.45f; across <= 0.45f; across += 0.02f) {
      for (float up = -0.45f; up <= 0.45f; up += 0.02f) {
        const Vec3 point(poster.ToPark() * Vec4(Vec2(across, up) * poster.size, 0, 1));
        const auto pixel = camera.Project(point, camera.TruePose());
        // Up on the poster is down in picture rows, hence the sign: across -0.45 and up 0.45
        // become 0.05 and 0.05 of the printed picture, near its top left corner.
        const Vec2 inPicture = (Vec2(across, -up) + 0.5f) * Vec2(printed.Width(), printed.Height());
        const auto fromCamera = pixel ? LuminanceAt(seen, *pixel, 2) : std::nullopt;
        // One grid point behind the camera or too near the picture's edge makes the whole result
        // -1, so a caller must have nearly all of the poster in view.
        if (!fromCamera) return -1;
        samples.emplace_back(*fromCamera, *LuminanceAt(printed, inPicture, 5));
      }
    }
    double meanSeen = 0;
    double meanPrinted = 0;
    for (const auto& [a, b] : samples) {
      meanSeen += a / samples.size();
      meanPrinted += b / samples.size();
    }
    double both = 0;
    double seenSquares = 0;
    double printedSquares = 0;
    for (const auto& [a, b] : samples) {
      both += (a - meanSeen) * (b - meanPrinted);
      seenSquares += (a - meanSeen) * (a - meanSeen);
      printedSquares += (b - meanPrinted) * (b - meanPrinted);
    }
    // Taking off the means and dividing by the spreads cancels overall brightness and contrast, so
    // a poster under its lamp at night can score as well as one at noon.
    return both / std::sqrt(seenSquares * printedSquares);
  }

  /// Leaves the camera's picture in the build folder, where a person can look at it.
  static void Keep(const CameraFrame& frame, const std::string& name) {
    const auto folder = std::filesystem::path(MIRAVO_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(folder);
    WritePng(ToBitmap(frame), folder / (name + ".png"));
  }

  /// In front of a poster, a little to its side, looking at it.
  static void StandBefore(Park& park, const ParkPoster& poster) {
    // The poster faces its own negative z. Standing 0.25 to the right at a distance of 1.5 puts
    // its middle about 9.5 degrees to the left, so turning 8 degrees left nearly centres it.
    const Vec3 front = Vec3(poster.ToPark() * Vec4(0.25f, 0, -1.5f, 1));
    park.Walker().Stand(front, poster.yaw - 8, 0);
  }
};

TEST_F(ParkTest, TheNightIsDarkButForItsLightsAndThePostersStayClear) {
  double brightness[2] = {};
  for (const int hour : {13, 22}) {
    SetParkHour(hour);
    Park park;
    park.Walker().Stand({-5, 1.6f, -6}, 35, -12);
    RunFrames(1);
    const auto frame = Latest();
    EXPECT_EQ(frame->width, 640);
    EXPECT_EQ(frame->height, 480);
    EXPECT_FLOAT_EQ(frame->intrinsics.fx, 500);
    EXPECT_FLOAT_EQ(frame->intrinsics.cx, 319.5f);
    const bool isNight = hour == 22;
    // Index 0 holds the day's mean and index 1 the night's.
    brightness[isNight] = MeanBrightness(*frame);
    Keep(*frame, isNight ? "park-night" : "park-day");

    // Each poster, under its lamp by night.
    for (const ParkPoster& poster : Park::Posters()) {
      StandBefore(park, poster);
      const CameraFrame close = park.Camera().Photograph();
      if (isNight) Keep(close, std::string(poster.name) + "-night");
      EXPECT_GT(Likeness(poster, poster.Picture(), park.Camera(), close), 0.8)
          << poster.name << " at " << hour << " h";
    }
  }
  EXPECT_GT(brightness[0], 90);
  EXPECT_LT(brightness[1], brightness[0] * 0.45);
}

TEST_F(ParkTest, TheCameraTakesPicturesOnlyWhileItIsOpen) {
  CameraFrames& frames = AppWide<CameraFrames>();
  Park park;
  RunFrames(1);
  ASSERT_TRUE(frames.Latest());
  const uint64_t first = frames.Latest()->number;

  frames.Close();
  EXPECT_FALSE(frames.Latest()) << "a closed camera leaves its last picture behind";
  RunFrames(2);
  EXPECT_FALSE(frames.Latest());

  frames.Open();
  // Opening is counted. The fixture's one opening was undone above, so two openings and one
  // closing leave a single reader.
  frames.Open();
  frames.Close();
  RunFrames(1);
  ASSERT_TRUE(frames.Latest()) << "one reader still holds the camera open";
  // Picture numbers go on rising across a closing, so a reader can tell a new picture from one it
  // saw before.
  EXPECT_GT(frames.Latest()->number, first);
}

TEST_F(ParkTest, EachPosterShowsWhereItsPlaceAndTheTruePoseSay) {
  SetParkHour(12);
  Park park(ParkCameraSettings{.noise = 0});
  const auto posters = Park::Posters();
  for (const ParkPoster& poster : posters) {
    StandBefore(park, poster);
    const CameraFrame frame = park.Camera().Photograph();
    Keep(frame, std::string(poster.name));
    EXPECT_GT(Likeness(poster, poster.Picture(), park.Camera(), frame), 0.9) << poster.name;
    // Busy enough for an image target.
    const Bitmap picture = poster.Picture();
    EXPECT_NO_THROW(tracking::MakeImageTarget(
        tracking::CameraImage(picture.Bytes(), picture.Width(), picture.Height(),
                              tracking::ImagePixelFormat::Rgba8888),
        std::string(poster.name), poster.size.x))
        << poster.name;
    // No two posters look alike.
    for (const ParkPoster& other : posters) {
      // Posters are told apart by address, which works because both loops run over the same
      // container.
      if (&other == &poster) continue;
      // A poster out of view would also pass here with -1, but the check above 0.9 on the same
      // frame fails in that case, as the points looked up in the frame don't depend on the printed
      // picture.
      EXPECT_LT(Likeness(poster, other.Picture(), park.Camera(), frame), 0.5) << other.name;
    }
  }
  // Each corner lies on the poster's edge, and shows beside the picture's border.
  const ParkPoster& first = posters[0];
  StandBefore(park, first);
  const auto corners = first.Corners();
  const auto topLeft = park.Camera().Project(corners[0], park.Camera().CurrentPose());
  const auto bottomRight = park.Camera().Project(corners[2], park.Camera().CurrentPose());
  ASSERT_TRUE(topLeft && bottomRight);
  EXPECT_LT(topLeft->x, bottomRight->x);
  EXPECT_LT(topLeft->y, bottomRight->y);

  // A place described anew still draws that poster.
  const ParkPoster& third = posters[2];
  // Picture must go by the fields of a poster and not by its address in the park's list.
  const ParkPoster again{third.name, third.centre, third.yaw, third.size};
  EXPECT_TRUE(std::ranges::equal(again.Picture().Bytes(), third.Picture().Bytes()));
}

TEST_F(ParkTest, SensorNoiseIsSeededAndOfTheChosenStrength) {
  SetParkHour(12);
  const auto take = [](float noise, uint32_t seed) {
    // Each call makes a new park, so the noise starts afresh from its seed, and pictures from the
    // same spot and hour differ by noise alone.
    Park park(ParkCameraSettings{.noise = noise, .seed = seed});
    park.Walker().Stand({0, 1.6f, -3}, 0, 0);
    return park.Camera().Photograph().pixels;
  };
  const auto clean = take(0, 1);
  const auto noisy = take(4, 1);
  EXPECT_EQ(take(4, 1), noisy);
  EXPECT_NE(take(4, 2), noisy);
  double squares = 0;
  for (size_t index = 0; index < clean.size(); ++index) {
    if (index % 4 == 3) continue;
    const double off = noisy[index] - clean[index];
    squares += off * off;
  }
  // The root mean square difference over the colour channels estimates the noise's standard
  // deviation, which should be the chosen 4 within a tenth.
  EXPECT_NEAR(std::sqrt(squares / (static_cast<double>(clean.size()) / 4 * 3)), 4, 0.4);
}

TEST_F(ParkTest, ThePersonWalksAndLooksRoundButLeavesTheModulesKeysAlone) {
  SetParkHour(12);
  Park park;
  ParkWalker& walker = park.Walker();
  walker.Stand({0, 1.6f, 0}, 0, 0);
  constexpr Seconds kStep{0.1};
  const auto hold = [&](Key key, int steps) {
    AppWide<Input>().KeyDown(key);
    RunFrames(steps, kStep);
    AppWide<Input>().KeyUp(key);
    // A frame after the release lets the walker see the key up before the next key goes down; it
    // must add no movement, or the distances below would be too long.
    RunFrames(1, kStep);
  };
  hold(Key::W, 10);
  // Ten steps of 0.1 s are one second, so the walker goes 1.4 m and, below, turns 90 degrees. Half
  // a second backwards while facing along x then gives -0.7.
  EXPECT_NEAR(walker.Eye().z, 1.4f, 0.01f);
  hold(Key::Right, 10);
  EXPECT_NEAR(walker.Yaw(), 90, 0.1f);
  hold(Key::Down, 5);
  EXPECT_NEAR(walker.Eye().x, -0.7f, 0.01f);

  for (const Key key : {Key::A, Key::B, Key::C, Key::D, Key::E, Key::P, Key::Q}) hold(key, 2);
  EXPECT_NEAR(walker.Eye().x, -0.7f, 0.01f);
  EXPECT_NEAR(walker.Eye().z, 1.4f, 0.01f);
  EXPECT_NEAR(walker.Yaw(), 90, 0.1f);

  // Dragging with the right button: 40 pixels to the right and 20 down.
  AppWide<MouseLook>().pixels += Vec2(40, -20);
  RunFrames(1);
  // Each pixel turns by a quarter of a degree: 40 to the right take yaw from 90 to 100, and 20
  // down give a pitch of 5. Positive pitch looks down, which is why the y of the expected
  // direction is negative.
  EXPECT_NEAR(walker.Yaw(), 100, 0.01f);
  EXPECT_NEAR(walker.Pitch(), 5, 0.01f);
  const float yaw = glm::radians(100.0f);
  const float pitch = glm::radians(5.0f);
  const Vec3 ahead(std::sin(yaw) * std::cos(pitch), -std::sin(pitch),
                   std::cos(yaw) * std::cos(pitch));
  EXPECT_GT(glm::dot(park.Camera().TruePose().rotation * Vec3(0, 0, 1), ahead), 0.9999f);

  // Twelve seconds at 1.4 m/s would cover nearly 17 m, so it is the park's edge that stops the
  // walker, 0.4 m short of it.
  hold(Key::Up, 120);
  EXPECT_NEAR(walker.Eye().x, Park::kHalfSide - 0.4f, 0.01f);
}

}  // namespace
}  // namespace miravo
