/*
 * Turns one still picture into an endless stream: each frame is a copy of it, stamped with its
 * number divided by the rate, with noise added from a table made once in the constructor. `Rewind`
 * sets the count to zero, so a restarted source repeats the same times and the same noise.
 */
#include "platform/tracking/camera/PictureSource.h"

#include <algorithm>
#include <random>

#include "platform/tracking/camera/CameraFiles.h"

namespace miravo::tracking {
namespace {

/// A prime, so that the frames' windows into the table fall at ever different places.
constexpr size_t kNoiseSamples = 65'521;

/// From -2 to 2, most often 0: a sensor's noise in a well-lit scene.
std::vector<int8_t> MakeNoise() {
  std::mt19937 random(7);
  std::vector<int8_t> noise(kNoiseSamples);
  for (int8_t& sample : noise) {
    // Two draws from 0 to 2 are added and shifted down by 2: bits of 258 give 0 and 1, hence -1.
    const uint32_t bits = random();
    sample =
        static_cast<int8_t>(static_cast<int>(bits % 3) + static_cast<int>((bits >> 8) % 3) - 2);
  }
  return noise;
}

}  // namespace

PictureSource::PictureSource(const std::filesystem::path& file, double framesPerSecond)
    : _file(file), _framesPerSecond(framesPerSecond), _noise(MakeNoise()) {
  _frame.image = ReadCameraImage(file);
  _frame.intrinsics = IntrinsicsForFile(file, _frame.image.Width(), _frame.image.Height());
}

PictureSource::PictureSource(const std::filesystem::path& file, Intrinsics intrinsics,
                             double framesPerSecond)
    : PictureSource(file, framesPerSecond) {
  _frame.intrinsics = intrinsics;
}

PictureSource::~PictureSource() { Stop(); }

std::optional<CameraFrame> PictureSource::Produce() {
  CameraFrame frame = _frame;
  frame.timestamp = static_cast<double>(_count) / _framesPerSecond;
  // Frame 1 starts at 7919 and frame 9 at 71271 - 65521 = 5750; a start comes back only after
  // 65521 frames.
  const size_t start = (_count * 7'919) % kNoiseSamples;
  ++_count;

  const int channels = BytesPerPixel(frame.image.Format());
  const bool hasAlpha = channels == 4;
  size_t at = start;
  for (int y = 0; y < frame.image.Height(); ++y) {
    uint8_t* const row = frame.image.Row(y);
    for (int x = 0; x < frame.image.Width() * channels; ++x) {
      if (hasAlpha && x % 4 == 3) continue;
      // Clamped, because 255 + 2 would otherwise wrap to 1 and turn white into black.
      row[x] = static_cast<uint8_t>(std::clamp(row[x] + _noise[at], 0, 255));
      if (++at == kNoiseSamples) at = 0;
    }
  }
  return frame;
}

}  // namespace miravo::tracking
