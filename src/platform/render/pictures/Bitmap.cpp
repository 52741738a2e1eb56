/*
 * Holds pixels in memory and reads, writes, copies and converts them. Callers name places with y
 * up from the bottom left, while the rows lie from the top down. `OffsetOf` turns one into the
 * other and checks the bounds, so the view of an area, `At`, `Set` and `Paste` all go through it
 * before they touch a byte. `Fill` and `ConvertedTo` are built on these and need no code of their
 * own for the formats.
 */
#include "platform/render/pictures/Bitmap.h"

#include <glm/gtc/packing.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"

namespace miravo {

int ChannelCount(PixelFormat format) {
  if (format == PixelFormat::R8 || format == PixelFormat::RHalf) return 1;
  return format == PixelFormat::Rgb8 ? 3 : 4;
}

int BytesPerPixel(PixelFormat format) {
  return ChannelCount(format) * (IsHalfFloat(format) ? 2 : 1);
}

void CheckPictureSize(int width, int height) {
  if (width >= 1 && height >= 1 && width <= Bitmap::kMaxSide && height <= Bitmap::kMaxSide) return;
  throw ArgumentOutOfRangeError(
      Format("A picture cannot be {0} by {1} pixels: a side has 1 to {2}.", width, height,
             Bitmap::kMaxSide));
}

Bitmap::Bitmap(int width, int height, PixelFormat format)
    : _width(width), _height(height), _format(format) {
  // This has to come before the resize, where a negative side would turn into a huge unsigned
  // size.
  CheckPictureSize(width, height);
  _bytes.resize(View().RowBytes() * height);
}

Bitmap::Bitmap(PixelView pixels) : Bitmap(pixels.width, pixels.height, pixels.format) {
  // Copying row by row closes any gaps that the source's stride leaves.
  Paste(0, 0, pixels);
}

PixelView Bitmap::View(PixelRect area) const {
  // The stride is that of the whole picture, so that `Row` skips the pixels beside the area.
  return {_bytes.data() + OffsetOf(area), area.width, area.height, _format,
          static_cast<int>(View().RowBytes())};
}

Color Bitmap::At(int x, int y) const {
  const uint8_t* const pixel = _bytes.data() + OffsetOf({x, y, 1, 1});
  // These are what a missing channel reads as: an `R8` pixel of 255 gives (1, 0, 0, 1).
  float channels[] = {0, 0, 0, 1};
  for (int channel = 0; channel < ChannelCount(_format); ++channel) {
    if (IsHalfFloat(_format)) {
      uint16_t half = 0;
      std::memcpy(&half, pixel + channel * 2, 2);
      channels[channel] = glm::unpackHalf1x16(half);
    } else {
      channels[channel] = pixel[channel] / 255.0f;
    }
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

void Bitmap::Set(int x, int y, Color color) {
  uint8_t* const pixel = _bytes.data() + OffsetOf({x, y, 1, 1});
  const float channels[] = {color.r, color.g, color.b, color.a};
  for (int channel = 0; channel < ChannelCount(_format); ++channel) {
    const float value = channels[channel];
    if (IsHalfFloat(_format)) {
      const uint16_t half = glm::packHalf1x16(value);
      std::memcpy(pixel + channel * 2, &half, 2);
    } else {
      // The comparison is false for NaN too, which becomes 0 like a negative value. Half floats
      // above are not clamped and keep values over 1.
      pixel[channel] = value > 0 ? std::lrint(std::min(value, 1.0f) * 255) : 0;
    }
  }
}

void Bitmap::Fill(Color color) {
  for (int x = 0; x < _width; ++x) Set(x, 0, color);
  // The bottom row is finished by now and is copied to the others, which is cheaper than
  // converting the colour for each pixel.
  for (int y = 1; y < _height; ++y) Paste(0, y, View({0, 0, _width, 1}));
}

void Bitmap::Paste(int x, int y, PixelView pixels) {
  if (pixels.format != _format) throw ArgumentError("The pixels have another format.");
  // The whole rectangle is checked before the first copy, so a paste that does not fit changes
  // nothing.
  uint8_t* const top = _bytes.data() + OffsetOf({x, y, pixels.width, pixels.height});
  for (int row = 0; row < pixels.height; ++row) {
    std::copy_n(pixels.Row(row), pixels.RowBytes(), top + row * View().RowBytes());
  }
}

Bitmap Bitmap::ConvertedTo(PixelFormat format) const {
  if (format == _format) return *this;
  Bitmap converted(_width, _height, format);
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) converted.Set(x, y, At(x, y));
  }
  return converted;
}

/// Of the area's top left pixel.
size_t Bitmap::OffsetOf(PixelRect area) const {
  if (!area.IsInside(_width, _height)) throw IndexOutOfRangeError("That is outside the picture.");
  // In a picture 10 high, an area with y = 2 and height 3 has its top row at 10 - 2 - 3 = 5,
  // counted from the top.
  const size_t row = _height - area.y - area.height;
  return (row * _width + area.x) * BytesPerPixel(_format);
}

}  // namespace miravo
