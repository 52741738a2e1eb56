/*
 * Holds camera pictures in tightly packed rows and converts them between formats. The constructors
 * check the size, then drop any padding of the source rows, so the conversions can count on packed
 * data and, for NV21, on even sides. `ConvertedTo` picks the way: NV21 is converted by the loops
 * here, the formats of one plane by OpenCV through a table, and NV21 and RGB565 reach each other
 * in two steps.
 */
#include "platform/tracking/camera/CameraImage.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstring>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"

namespace miravo::tracking {
namespace {

size_t PlaneRows(int height, ImagePixelFormat format) {
  // NV21's chroma plane has a row for every two of luminance.
  return format == ImagePixelFormat::Nv21 ? height + height / 2 : height;
}

void CheckSize(int width, int height, ImagePixelFormat format) {
  const bool inRange = width >= 1 && height >= 1 && width <= CameraImage::kMaxSide &&
                       height <= CameraImage::kMaxSide;
  // Each chroma pair serves a block of two by two pixels, so an odd side would leave a block
  // incomplete.
  const bool even = format != ImagePixelFormat::Nv21 || (width % 2 == 0 && height % 2 == 0);
  if (!inRange || !even) {
    throw ArgumentOutOfRangeError(
        Format("A camera image of {0} × {1} cannot be made (sides from 1 to {2}, even for NV21).",
               width, height, CameraImage::kMaxSide));
  }
}

uint8_t Clamp(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

/// Full-range BT.601 in fixed point, 16 bits of fraction.
void Nv21ToRgb(const CameraImage& from, CameraImage& to) {
  const int width = from.Width();
  const int height = from.Height();
  // The chroma rows follow straight after the last luminance row, so the first of them is row
  // `height`.
  const uint8_t* chroma = from.Row(height);
  const int channels = BytesPerPixel(to.Format());
  for (int y = 0; y < height; ++y) {
    const uint8_t* luma = from.Row(y);
    const uint8_t* vu = chroma + static_cast<size_t>(y / 2) * from.Stride();
    uint8_t* out = to.Row(y);
    for (int x = 0; x < width; ++x) {
      // Clearing the lowest bit of `x` makes columns 6 and 7 both read bytes 6 (V) and 7 (U).
      const int v = vu[(x & ~1)] - 128;
      const int u = vu[(x & ~1) + 1] - 128;
      const int l = luma[x] << 16;
      // Adding 32768, half of 1 << 16, rounds to nearest. Luminance 100 with a stored V of 138 and
      // U of 128 gives v = 10 and u = 0, hence red 114, green 93 and blue 100. Strong colours can
      // leave the range of a byte, so the clamp is needed.
      out[0] = Clamp((l + 91881 * v + 32768) >> 16);
      out[1] = Clamp((l - 22554 * u - 46802 * v + 32768) >> 16);
      out[2] = Clamp((l + 116130 * u + 32768) >> 16);
      if (channels == 4) out[3] = 255;
      out += channels;
    }
  }
}

void RgbToNv21(const CameraImage& from, CameraImage& to) {
  const int width = from.Width();
  const int height = from.Height();
  const int channels = BytesPerPixel(from.Format());
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = from.Row(y);
    uint8_t* luma = to.Row(y);
    for (int x = 0; x < width; ++x, in += channels) {
      // The three weights add up to 65536, so a grey pixel keeps its value exactly and white stays
      // 255.
      luma[x] = Clamp((19595 * in[0] + 38470 * in[1] + 7471 * in[2] + 32768) >> 16);
    }
  }
  // Each chroma sample is the mean of its two by two pixels.
  for (int y = 0; y < height; y += 2) {
    const uint8_t* top = from.Row(y);
    // There is such a row, and a column `x + 1` below, only because NV21 sides are even.
    const uint8_t* bottom = from.Row(y + 1);
    uint8_t* vu = to.Row(height + y / 2);
    for (int x = 0; x < width; x += 2) {
      int sum[3] = {0, 0, 0};
      for (int c = 0; c < 3; ++c) {
        sum[c] = top[x * channels + c] + top[(x + 1) * channels + c] + bottom[x * channels + c] +
                 bottom[(x + 1) * channels + c];
      }
      const int r = sum[0];
      const int g = sum[1];
      const int b = sum[2];
      // Sums of four, so the coefficients carry a quarter.
      vu[x] = Clamp(((32768 * r - 27439 * g - 5329 * b) / 4 + (128 << 16) + 32768) >> 16);
      // In both formulas the weights add up to zero, so grey gives exactly 128. A pure red block
      // has r = 1020, for which V comes to 256 and is clamped to 255.
      vu[x + 1] = Clamp(((-11059 * r - 21709 * g + 32768 * b) / 4 + (128 << 16) + 32768) >> 16);
    }
  }
}

/// Where a format of one plane stands in the table of conversions.
int PackedIndex(ImagePixelFormat format) {
  // The others use their enumeration value as the index, so grey, RGB and RGBA must stay 0, 1 and
  // 2 to match the table. NV21 has no place in it and is dealt with before.
  return format == ImagePixelFormat::Rgb565 ? 3 : static_cast<int>(format);
}

int OpenCvType(ImagePixelFormat format) { return CV_8UC(BytesPerPixel(format)); }

// Gives OpenCV the image's own memory without a copy, so the image must outlive the matrix. The
// cast drops `const`: write through the result only if the image itself may be changed.
cv::Mat Wrap(const CameraImage& image) {
  return {image.Height(), image.Width(), OpenCvType(image.Format()),
          const_cast<uint8_t*>(image.Bytes().data()), static_cast<size_t>(image.Stride())};
}

}  // namespace

int BytesPerPixel(ImagePixelFormat format) {
  switch (format) {
    case ImagePixelFormat::Rgb888:
      return 3;
    case ImagePixelFormat::Rgba8888:
      return 4;
    case ImagePixelFormat::Rgb565:
      return 2;
    case ImagePixelFormat::Grayscale:
    case ImagePixelFormat::Nv21:
      // For NV21 this holds for both planes: a chroma row has one V and one U byte for two pixels,
      // so its rows are as long as those of luminance.
      return 1;
  }
  return 1;
}

CameraImage::CameraImage(int width, int height, ImagePixelFormat format)
    : _width(width), _height(height), _stride(width * BytesPerPixel(format)), _format(format) {
  CheckSize(width, height, format);
  _bytes.resize(static_cast<size_t>(_stride) * PlaneRows(height, format));
}

CameraImage::CameraImage(std::span<const uint8_t> bytes, int width, int height,
                         ImagePixelFormat format, int stride)
    : CameraImage(width, height, format) {
  const size_t rowBytes = static_cast<size_t>(_stride);
  const size_t from = stride == 0 ? rowBytes : static_cast<size_t>(stride);
  const size_t rows = PlaneRows(height, format);
  // The last row needs no padding after it: a grey image of 3 × 2 with a stride of 4 needs 4 + 3 =
  // 7 bytes. Surplus bytes are accepted, which the conversion from NV21 to grey relies on.
  if (from < rowBytes || bytes.size() < from * (rows - 1) + rowBytes) {
    throw ArgumentOutOfRangeError(
        miravo::Format("{0} bytes with a stride of {1} cannot hold a camera image of {2} × {3}.",
                       bytes.size(), from, width, height));
  }
  for (size_t row = 0; row < rows; ++row) {
    std::memcpy(_bytes.data() + row * rowBytes, bytes.data() + row * from, rowBytes);
  }
}

CameraImage CameraImage::ConvertedTo(ImagePixelFormat format) const {
  if (format == _format) return CameraImage(_bytes, _width, _height, _format, _stride);
  const bool isNv21 = _format == ImagePixelFormat::Nv21 || format == ImagePixelFormat::Nv21;
  const bool is565 = _format == ImagePixelFormat::Rgb565 || format == ImagePixelFormat::Rgb565;
  // NV21 and RGB565 meet through RGB.
  if (isNv21 && is565) return ConvertedTo(ImagePixelFormat::Rgb888).ConvertedTo(format);
  if (_format == ImagePixelFormat::Nv21) {
    if (format == ImagePixelFormat::Grayscale) {
      // Luminance is the grey picture already. All the bytes are passed, but a grey image copies
      // only the first `_height` rows, leaving the chroma out.
      return CameraImage(_bytes, _width, _height, format, _stride);
    }
    CameraImage result(_width, _height, format);
    Nv21ToRgb(*this, result);
    return result;
  }
  if (format == ImagePixelFormat::Nv21) {
    if (_format == ImagePixelFormat::Grayscale) {
      CameraImage result(_width, _height, format);
      cv::Mat luma(_height, _width, CV_8UC1, result.Row(0), result.Stride());
      // `luma` already has the right size and type, so OpenCV writes into the result's memory
      // instead of allocating its own. The rest is filled with 128, the chroma value that stands
      // for no colour.
      Wrap(*this).copyTo(luma);
      std::fill(result._bytes.begin() + static_cast<ptrdiff_t>(_height) * result.Stride(),
                result._bytes.end(), uint8_t{128});
      return result;
    }
    CameraImage result(_width, _height, format);
    RgbToNv21(*this, result);
    return result;
  }
  // OpenCV's "BGR565" has blue in the low bits, which is red in the top ones.
  static constexpr int kCodes[4][4] = {
      // To grey, RGB, RGBA, RGB565.
      {-1, cv::COLOR_GRAY2RGB, cv::COLOR_GRAY2RGBA, cv::COLOR_GRAY2BGR565},
      {cv::COLOR_RGB2GRAY, -1, cv::COLOR_RGB2RGBA, cv::COLOR_RGB2BGR565},
      {cv::COLOR_RGBA2GRAY, cv::COLOR_RGBA2RGB, -1, cv::COLOR_RGBA2BGR565},
      {cv::COLOR_BGR5652GRAY, cv::COLOR_BGR5652RGB, cv::COLOR_BGR5652RGBA, -1},
  };
  CameraImage result(_width, _height, format);
  cv::Mat to = Wrap(result);
  // Equal formats returned at the top, so the -1 entries are not reached. `to` must match the size
  // and type that OpenCV produces, or it would allocate new memory and leave `result` unfilled.
  cv::cvtColor(Wrap(*this), to, kCodes[PackedIndex(_format)][PackedIndex(format)]);
  return result;
}

}  // namespace miravo::tracking
