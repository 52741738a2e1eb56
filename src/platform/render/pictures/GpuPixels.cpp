/*
 * Converts pixels between a bitmap's layout and the GPU's. Going up, colours are multiplied by
 * alpha, and coming back they are divided by it if the bitmap keeps alpha. Rows are flipped either
 * by walking the stored rows backwards or by addressing the bitmap with y up.
 */
#include "platform/render/pictures/GpuPixels.h"

#include <algorithm>
#include <cstring>

namespace miravo {
namespace {

void PremultiplyRow(uint8_t* pixel, int count) {
  for (; count > 0; --count, pixel += 4) {
    const int alpha = pixel[3];
    if (alpha == 255) continue;
    for (int channel = 0; channel < 3; ++channel) {
      // Adding 127 rounds to the nearest: 201 at alpha 128 gives 25728 / 255, which becomes 101
      // and not 100.
      pixel[channel] = (pixel[channel] * alpha + 127) / 255;
    }
  }
}

void UnpremultiplyRow(uint8_t* pixel, int count) {
  for (; count > 0; --count, pixel += 4) {
    const int alpha = pixel[3];
    // With alpha 0 there is nothing to divide by, and the colours stay as they are.
    if (alpha == 255 || alpha == 0) continue;
    for (int channel = 0; channel < 3; ++channel) {
      // 101 at alpha 128 comes back as 201. The limit is for colours greater than their alpha: 150
      // at alpha 100 would give 383.
      pixel[channel] = std::min((pixel[channel] * 255 + alpha / 2) / alpha, 255);
    }
  }
}

template <int Channels>
void KeepChannels(const uint8_t* rgba, uint8_t* out, int count) {
  for (; count > 0; --count, rgba += 4, out += Channels) std::memcpy(out, rgba, Channels);
}

}  // namespace

void ToGpuLayout(PixelView pixels, uint8_t* out) {
  Bitmap premultiplied;
  if (pixels.format == PixelFormat::RgbaHalf) {
    premultiplied = Bitmap(pixels);
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        const Color c = premultiplied.At(x, y);
        premultiplied.Set(x, y, c * Color{c.a, c.a, c.a, 1});
      }
    }
    // From here on the view points into `premultiplied`, which is declared outside this block to
    // outlive the loop below.
    pixels = premultiplied;
  }

  for (int row = pixels.height - 1; row >= 0; --row, out += pixels.RowBytes()) {
    std::memcpy(out, pixels.Row(row), pixels.RowBytes());
    if (pixels.format == PixelFormat::Rgba8) PremultiplyRow(out, pixels.width);
  }
}

void FromGpuLayout(const uint8_t* rgba, Bitmap& bitmap) {
  const int width = bitmap.Width();
  if (IsHalfFloat(bitmap.Format())) {
    // The bytes are flipped and unpremultiplied as `Rgba8` first, and only then widened to half
    // floats.
    Bitmap bytes(width, bitmap.Height());
    FromGpuLayout(rgba, bytes);
    bitmap = bytes.ConvertedTo(bitmap.Format());
    return;
  }

  for (int row = bitmap.Height() - 1; row >= 0; --row, rgba += width * 4) {
    uint8_t* const out = bitmap.Row(row);
    if (bitmap.Format() == PixelFormat::R8) {
      KeepChannels<1>(rgba, out, width);
    } else if (bitmap.Format() == PixelFormat::Rgb8) {
      KeepChannels<3>(rgba, out, width);
    } else {
      std::copy_n(rgba, width * 4, out);
      UnpremultiplyRow(out, width);
    }
  }
}

void FromGpuLayout(const float* rgba, Bitmap& bitmap) {
  const bool hasAlpha = ChannelCount(bitmap.Format()) == 4;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x, rgba += 4) {
      // 0.25 at alpha 0.5 becomes 0.5. `Set` counts y from the bottom, as the GPU's rows do, so no
      // flip is needed.
      const float gain = hasAlpha && rgba[3] > 0 ? 1 / rgba[3] : 1;
      bitmap.Set(x, y, {rgba[0] * gain, rgba[1] * gain, rgba[2] * gain, rgba[3]});
    }
  }
}

}  // namespace miravo
