#include <algorithm>
#include <deque>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/io/bundles/Bundle.h"
#include "platform/media/codecs/VideoDecoder.h"
#include "platform/render/pictures/PictureFiles.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;

/// What the tour left: its screenshots (named after its world), its log and the phone it ran on;
/// and the world's watermark art in its lens bundle.
const fs::path kTour = MIRAVO_GALLERY_TOUR;
const std::string kWorld = MIRAVO_GALLERY_WORLD;
const fs::path kGallery = kTour / "phone/gallery/Lumina Bay Park";
const fs::path kLenses =
    fs::path(MIRAVO_SAMPLE_CONTENT) / "8.17.0" / kWorld / "Asset/Android" / (kWorld + "-lenses");
const std::string kWatermark = MIRAVO_GALLERY_WATERMARK;

constexpr int kWidth = 540;
constexpr int kHeight = 1170;

/// Where the lens view's controls lie on a 540 × 1170 screen, rows counted from the top: as the
/// shutter is tapped the top bar, the mode toggle and the carousel with its shutter; while it
/// records the back button, the recording's clock and the stop button.
const std::vector<PixelRect> kPhotoControls{
    {20, 73, 500, 66}, {143, 888, 254, 56}, {205, 975, 335, 130}};
/// The area worlds' lens view hides its back button while it records.
std::vector<PixelRect> RecordingControls() {
  std::vector<PixelRect> controls{{192, 78, 156, 56}, {205, 975, 130, 130}};
  if (MIRAVO_GALLERY_BACK_WHILE_RECORDING) controls.push_back({20, 73, 66, 66});
  return controls;
}
/// The camera's picture and the content, away from every control, the warnings, the toasts, the
/// brightness slider and the watermark.
const PixelRect kMiddle{40, 240, 420, 420};

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path OnlyFileOf(std::string_view extension) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(kGallery)) {
    if (entry.path().extension() == extension) found.push_back(entry.path());
  }
  EXPECT_EQ(found.size(), 1u) << "in " << kGallery;
  return found.empty() ? fs::path() : found.front();
}

/// The mean difference of the two pictures' colour channels over the area, of 255.
double MeanDifference(const Bitmap& a, const Bitmap& b, PixelRect area) {
  double sum = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      const Color p = a.At(x, y);
      const Color q = b.At(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  }
  return 255 * sum / (3.0 * area.width * area.height);
}

/// The picture's rows as the screen's, from the top: a bitmap's first row is its bottom one.
PixelRect FromTop(const Bitmap& picture, PixelRect area) {
  return {area.x, picture.Height() - area.y - area.height, area.width, area.height};
}

/// How far the capture's bottom right corner is from the watermark art, scaled as the lens
/// settings place it (at most 32 % of the width and 10 % of the height, nine tenths opaque),
/// where the art is opaque: the mean difference, of 255, at the best margin from the edges. The
/// margin is 24 of the capture canvas's units, which are a little larger than pixels.
double WatermarkDifference(const Bitmap& capture) {
  const Bitmap art = DecodePicture(*BundleReader(kLenses).Read(kWatermark), "art");
  const double scale =
      std::min(0.32 * capture.Width() / art.Width(), 0.1 * capture.Height() / art.Height());
  const int width = static_cast<int>(art.Width() * scale);
  const int height = static_cast<int>(art.Height() * scale);
  double best = 255;
  for (int margin = 16; margin <= 48; ++margin) {
    const int left = capture.Width() - margin - width;
    double sum = 0;
    int count = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Color ink = art.At(static_cast<int>(x / scale), static_cast<int>(y / scale));
        if (ink.a < 0.99f) continue;
        const Color seen = capture.At(left + x, margin + y);
        sum += std::abs(seen.r - ink.r) + std::abs(seen.g - ink.g) + std::abs(seen.b - ink.b);
        ++count;
      }
    }
    // A mark on a translucent pill may be opaque over a twentieth of its area only.
    if (count > width * height / 25) best = std::min(best, 255 * sum / (3.0 * count));
  }
  return best;
}

/// The capture shows the screen's camera picture and content, without the controls that covered
/// it, and with the watermark, which the screen never shows.
void ExpectCaptureOf(const Bitmap& capture, const Bitmap& screen,
                     const std::vector<PixelRect>& controls) {
  ASSERT_EQ(capture.Width(), kWidth);
  ASSERT_EQ(capture.Height(), kHeight);
  EXPECT_LT(MeanDifference(capture, screen, FromTop(capture, kMiddle)), 6)
      << "The capture is not what the screen showed.";
  for (const PixelRect& control : controls) {
    EXPECT_GT(MeanDifference(capture, screen, FromTop(capture, control)), 8)
        << "A control at " << control.x << ", " << control.y << " is in the capture.";
  }
  // A video's encoder smears a mark's thin strokes, so the mark is told by how much nearer the
  // capture's corner is to it than the screen's.
  const double screenDifference = WatermarkDifference(screen);
  EXPECT_LT(WatermarkDifference(capture), 0.6 * screenDifference) << "No watermark in the corner.";
  EXPECT_GT(screenDifference, 60) << "The screen shows the watermark.";
}

/// The saved photo and video of a world's tour, from the gallery of the phone it ran on.
class GalleryTest : public AppTest {};

TEST_F(GalleryTest, ThePhotoIsTheArViewWithTheWatermarkAndNoButton) {
  const fs::path photo = OnlyFileOf(".png");
  ASSERT_FALSE(photo.empty());
  ExpectCaptureOf(ReadPicture(photo), ReadPicture(kTour / (kWorld + "-photo-moment.png")),
                  kPhotoControls);
}

TEST_F(GalleryTest, TheVideoLastsAsLongAsTheRecordingClockAndEndsOnTheScreen) {
  const fs::path video = OnlyFileOf(".mp4");
  ASSERT_FALSE(video.empty());
  VideoDecoder decoder(MediaSource::File(video));
  EXPECT_EQ(decoder.Info().width, kWidth);
  EXPECT_EQ(decoder.Info().height, kHeight);

  std::smatch clock;
  const std::string log = ReadText(kTour / "player.log");
  ASSERT_TRUE(std::regex_search(log, clock, std::regex("the recording stops at ([0-9.]+) s")));
  EXPECT_NEAR(decoder.Info().duration.count(), std::stod(clock[1]), 0.2);

  // It ends on the screen as the stop button was tapped. An encoder that falls behind drops
  // pictures, the last ones too, so the nearest of the last eight stands for that moment.
  const Bitmap screen = ReadPicture(kTour / (kWorld + "-recording.png"));
  std::deque<Bitmap> last;
  while (decoder.NextTime()) {
    if (last.size() == 8) last.pop_front();
    decoder.Read(last.emplace_back());
  }
  ASSERT_FALSE(last.empty());
  const auto nearest = std::ranges::min_element(last, {}, [&](const Bitmap& picture) {
    return MeanDifference(picture, screen, FromTop(picture, kMiddle));
  });
  ExpectCaptureOf(*nearest, screen, RecordingControls());
}

}  // namespace
}  // namespace miravo
