#pragma once

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/io/bundles/Bundle.h"
#include "platform/media/codecs/VideoDecoder.h"
#include "platform/render/pictures/PictureFiles.h"
#include "support/AppTest.h"

namespace miravo::gallery {

namespace fs = std::filesystem;

constexpr int kWidth = 540;
constexpr int kHeight = 1170;

/// What a tour that saved a photo and a video left, and where its screen's controls lay.
struct Tour {
  /// The tour's folder: its screenshots, its log and the phone it ran on.
  fs::path folder;
  /// The bundle that holds the world's watermark, and the watermark's asset in it.
  fs::path lenses;
  std::string watermark;
  /// The screenshots taken as the shutter was tapped and just before the recording stopped.
  std::string photoMoment;
  std::string recording;
  /// The controls on the screen at those two moments, none of which a capture may show.
  std::vector<PixelRect> photoControls;
  std::vector<PixelRect> recordingControls;
  /// The camera's picture and the content, away from every control and the watermark.
  PixelRect middle;
  /// Whether the watermark's art is opaque enough to be compared as it stands; a translucent
  /// badge blends with the picture below it.
  bool opaqueWatermark = true;

  fs::path Gallery() const { return folder / "phone/gallery/Lumina Bay Park"; }
};

inline std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline fs::path OnlyFileOf(const Tour& tour, std::string_view extension) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(tour.Gallery())) {
    if (entry.path().extension() == extension) found.push_back(entry.path());
  }
  EXPECT_EQ(found.size(), 1u) << "in " << tour.Gallery();
  return found.empty() ? fs::path() : found.front();
}

/// The mean difference of the two pictures' colour channels over the area, of 255.
inline double MeanDifference(const Bitmap& a, const Bitmap& b, PixelRect area) {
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
inline PixelRect FromTop(const Bitmap& picture, PixelRect area) {
  return {area.x, picture.Height() - area.y - area.height, area.width, area.height};
}

/// How far the capture's bottom right corner is from the watermark art, scaled as the lens
/// settings place it (at most 32 % of the width and 10 % of the height, nine tenths opaque),
/// where the art is opaque: the mean difference, of 255, at the best margin from the edges. The
/// margin is 24 of the capture canvas's units, which are a little larger than pixels.
inline double WatermarkDifference(const Tour& tour, const Bitmap& capture) {
  const Bitmap art = DecodePicture(*BundleReader(tour.lenses).Read(tour.watermark), "art");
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
    // A mark on a translucent pill may be opaque over a twenty-fifth of its area only.
    if (count > width * height / 25) best = std::min(best, 255 * sum / (3.0 * count));
  }
  return best;
}

/// The capture shows the screen's camera picture and content, without the controls that covered
/// it, and with the watermark, which the screen never shows.
inline void ExpectCaptureOf(const Tour& tour, const Bitmap& capture, const Bitmap& screen,
                            const std::vector<PixelRect>& controls) {
  ASSERT_EQ(capture.Width(), kWidth);
  ASSERT_EQ(capture.Height(), kHeight);
  EXPECT_LT(MeanDifference(capture, screen, FromTop(capture, tour.middle)), 6)
      << "The capture is not what the screen showed.";
  for (const PixelRect& control : controls) {
    EXPECT_GT(MeanDifference(capture, screen, FromTop(capture, control)), 8)
        << "A control at " << control.x << ", " << control.y << " is in the capture.";
  }
  if (!tour.opaqueWatermark) return;
  // A video's encoder smears a mark's thin strokes, so the mark is told by how much nearer the
  // capture's corner is to it than the screen's.
  const double screenDifference = WatermarkDifference(tour, screen);
  EXPECT_LT(WatermarkDifference(tour, capture), 0.6 * screenDifference)
      << "No watermark in the corner.";
  EXPECT_GT(screenDifference, 60) << "The screen shows the watermark.";
}

/// The one photo in the gallery is the screen as the shutter was tapped, without its controls and
/// with the watermark.
inline void ExpectThePhoto(const Tour& tour) {
  const fs::path photo = OnlyFileOf(tour, ".png");
  ASSERT_FALSE(photo.empty());
  ExpectCaptureOf(tour, ReadPicture(photo), ReadPicture(tour.folder / tour.photoMoment),
                  tour.photoControls);
}

/// The one video lasts as long as the recording clock said, and ends on the screen as the stop
/// button was tapped, without its controls and with the watermark.
inline void ExpectTheVideo(const Tour& tour) {
  const fs::path video = OnlyFileOf(tour, ".mp4");
  ASSERT_FALSE(video.empty());
  VideoDecoder decoder(MediaSource::File(video));
  EXPECT_EQ(decoder.Info().width, kWidth);
  EXPECT_EQ(decoder.Info().height, kHeight);

  std::smatch clock;
  const std::string log = ReadText(tour.folder / "player.log");
  ASSERT_TRUE(std::regex_search(log, clock, std::regex("the recording stops at ([0-9.]+) s")));
  EXPECT_NEAR(decoder.Info().duration.count(), std::stod(clock[1]), 0.2);

  // An encoder that falls behind drops pictures, the last ones too, so the nearest of the last
  // eight stands for that moment.
  const Bitmap screen = ReadPicture(tour.folder / tour.recording);
  std::deque<Bitmap> last;
  while (decoder.NextTime()) {
    if (last.size() == 8) last.pop_front();
    decoder.Read(last.emplace_back());
  }
  ASSERT_FALSE(last.empty());
  const auto nearest = std::ranges::min_element(last, {}, [&](const Bitmap& picture) {
    return MeanDifference(picture, screen, FromTop(picture, tour.middle));
  });
  ExpectCaptureOf(tour, *nearest, screen, tour.recordingControls);
}

}  // namespace miravo::gallery
