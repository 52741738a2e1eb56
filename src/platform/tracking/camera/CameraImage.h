#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace miravo::tracking {

/// How a camera lays out its pixels. NV21 is a full-resolution luminance plane followed by one
/// plane of interleaved V and U samples, each covering two by two pixels. RGB565 packs a pixel into
/// one 16-bit word in the processor's byte order: red in its top five bits, green in the next six,
/// blue in the low five.
enum class ImagePixelFormat { Grayscale, Rgb888, Rgba8888, Nv21, Rgb565 };

inline constexpr int kImagePixelFormatCount = 5;

/// Bytes of one pixel in the first plane: 1 for grey and NV21's luminance, 2 for RGB565, 3 and 4
/// for colour.
int BytesPerPixel(ImagePixelFormat format);

/// One camera picture, rows from the top down. It owns its bytes and is plain data, which any
/// thread may take. Rows may be longer than the pixels they hold (`Stride`).
class CameraImage {
 public:
  static constexpr int kMaxSide = 8192;

  CameraImage() = default;
  /// All zero, with rows packed. Throws `ArgumentOutOfRangeError` unless each side is from 1 to
  /// `kMaxSide`, and for NV21 even.
  CameraImage(int width, int height, ImagePixelFormat format);
  /// Copies someone else's pixels. `stride` is the bytes from one row to the next (0: packed).
  /// Throws `ArgumentOutOfRangeError` when `bytes` is too short for the size and stride.
  CameraImage(std::span<const uint8_t> bytes, int width, int height, ImagePixelFormat format,
              int stride = 0);

  int Width() const { return _width; }
  int Height() const { return _height; }
  /// Bytes from one row to the next, in every plane.
  int Stride() const { return _stride; }
  ImagePixelFormat Format() const { return _format; }
  bool IsEmpty() const { return _bytes.empty(); }

  std::span<const uint8_t> Bytes() const { return _bytes; }
  std::span<uint8_t> Bytes() { return _bytes; }
  /// Counted from the top, in the first plane.
  const uint8_t* Row(int y) const { return _bytes.data() + static_cast<size_t>(y) * _stride; }
  uint8_t* Row(int y) { return _bytes.data() + static_cast<size_t>(y) * _stride; }

  /// The same picture in another format, rows packed. Colour to grey weighs the channels as the
  /// eye does (BT.601); NV21 is full-range BT.601, as phone cameras deliver it. Alpha becomes 255;
  /// RGB565 drops the low bits of each channel and gives them back as zero.
  /// Converting to NV21 throws `ArgumentOutOfRangeError` for an odd side.
  CameraImage ConvertedTo(ImagePixelFormat format) const;

  bool operator==(const CameraImage&) const = default;

 private:
  int _width = 0;
  int _height = 0;
  int _stride = 0;
  ImagePixelFormat _format = ImagePixelFormat::Grayscale;
  std::vector<uint8_t> _bytes;
};

}  // namespace miravo::tracking
