#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/base/Math.h"

namespace miravo {

/// Channels are bytes, or 16-bit floats. A shader sees a missing colour as 0 and alpha as 1.
enum class PixelFormat { R8, Rgb8, Rgba8, RHalf, RgbaHalf };

int ChannelCount(PixelFormat format);
int BytesPerPixel(PixelFormat format);
inline bool IsHalfFloat(PixelFormat format) { return format >= PixelFormat::RHalf; }

/// Whole pixels, with y up from the bottom left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool IsInside(int outerWidth, int outerHeight) const {
    return x >= 0 && y >= 0 && width >= 0 && height >= 0 && width <= outerWidth - x &&
           height <= outerHeight - y;
  }
};

/// Someone else's pixels, laid out as a `Bitmap`'s are.
struct PixelView {
  const uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::Rgba8;
  /// Bytes from one row to the next; 0 when there is no gap.
  int stride = 0;

  size_t RowBytes() const { return static_cast<size_t>(width) * BytesPerPixel(format); }
  /// Counted from the top.
  const uint8_t* Row(int index) const {
    return data + index * (stride != 0 ? stride : static_cast<ptrdiff_t>(RowBytes()));
  }
};

/// A picture in memory, with straight alpha. It is plain data, which a worker can take.
///
/// Its rows are stored from the top down, as files, glyphs and video frames have them. Places in it
/// have y up from the bottom left corner, as everywhere else.
class Bitmap {
 public:
  static constexpr int kMaxSide = 8192;

  Bitmap() = default;
  /// All zero. Throws `ArgumentOutOfRangeError` unless each side is from 1 to `kMaxSide`.
  Bitmap(int width, int height, PixelFormat format = PixelFormat::Rgba8);
  explicit Bitmap(PixelView pixels);

  int Width() const { return _width; }
  int Height() const { return _height; }
  PixelFormat Format() const { return _format; }
  bool IsEmpty() const { return _bytes.empty(); }

  std::span<uint8_t> Bytes() { return _bytes; }
  std::span<const uint8_t> Bytes() const { return _bytes; }
  /// Counted from the top.
  uint8_t* Row(int index) { return _bytes.data() + index * View().RowBytes(); }

  PixelView View() const { return {_bytes.data(), _width, _height, _format}; }
  PixelView View(PixelRect area) const;
  operator PixelView() const { return View(); }

  Color At(int x, int y) const;
  void Set(int x, int y, Color color);
  void Fill(Color color);
  /// Copies pixels of the same format in, with their bottom left corner at (x, y).
  void Paste(int x, int y, PixelView pixels);

  /// Channels that the format lacks are dropped.
  Bitmap ConvertedTo(PixelFormat format) const;

  bool operator==(const Bitmap&) const = default;

 private:
  size_t OffsetOf(PixelRect area) const;

  int _width = 0;
  int _height = 0;
  PixelFormat _format = PixelFormat::Rgba8;
  std::vector<uint8_t> _bytes;
};

/// Throws `ArgumentOutOfRangeError` unless a picture can have this size.
void CheckPictureSize(int width, int height);

}  // namespace miravo
