/*
 * Checks how camera pictures change pixel format, take in rows with padding, and travel through
 * the device's frame form and back. Conversions start from one smooth gradient and are judged by
 * the largest byte difference, so a single bad pixel fails them. Formats have their own
 * tolerances, since NV21 shares colour between pixels and RGB565 drops low bits. Other checks use
 * small hand-made pictures whose exact bytes are known.
 */
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/tracking/camera/CameraFrame.h"
#include "support/AppTest.h"

namespace miravo::tracking {
namespace {

class CameraImageTest : public AppTest {};

/// Smooth colour, as a camera sees it, so that NV21's shared chroma loses little.
CameraImage Gradient(int width, int height) {
  CameraImage image(width, height, ImagePixelFormat::Rgb888);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = image.Row(y) + x * 3;
      // Dividing by width - 1 makes the last column exactly 255; both sides must be at least 2, or
      // this divides by zero.
      pixel[0] = static_cast<uint8_t>(x * 255 / (width - 1));
      pixel[1] = static_cast<uint8_t>(y * 255 / (height - 1));
      pixel[2] = static_cast<uint8_t>(128 + (x - y) / 4);
    }
  }
  return image;
}

// Walks a's rows and bytes, so b must have the same size and format; nothing here checks it.
int LargestDifference(const CameraImage& a, const CameraImage& b) {
  int largest = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width() * BytesPerPixel(a.Format()); ++x) {
      largest = std::max(largest, std::abs(a.Row(y)[x] - b.Row(y)[x]));
    }
  }
  return largest;
}

TEST_F(CameraImageTest, ConvertsBetweenEveryPairOfFormats) {
  const CameraImage rgb = Gradient(64, 48);
  const CameraImage grey = rgb.ConvertedTo(ImagePixelFormat::Grayscale);
  // Pure colours give the eye's weights.
  CameraImage red(2, 2, ImagePixelFormat::Rgba8888);
  for (int i = 0; i < 4; ++i) red.Bytes()[i * 4] = 255;
  EXPECT_EQ(red.ConvertedTo(ImagePixelFormat::Grayscale).Row(0)[0], 76);
  // NV21 rows begin with the luma plane, which uses the full range: 0.299 * 255 = 76.2, where
  // video range would give about 81.
  EXPECT_EQ(red.ConvertedTo(ImagePixelFormat::Nv21).Row(0)[0], 76);

  struct Case {
    ImagePixelFormat via;
    int tolerance;
    int greyTolerance;
  };
  // Five bits of red or blue can lose up to 7, hence RGB565's tolerance; adding alpha loses
  // nothing.
  for (const auto [via, tolerance, greyTolerance] :
       {Case{ImagePixelFormat::Rgba8888, 0, 1}, Case{ImagePixelFormat::Nv21, 8, 1},
        Case{ImagePixelFormat::Rgb565, 7, 5}}) {
    const CameraImage back = rgb.ConvertedTo(via).ConvertedTo(ImagePixelFormat::Rgb888);
    EXPECT_LE(LargestDifference(rgb, back), tolerance) << static_cast<int>(via);
    // Every format gives the same grey.
    EXPECT_LE(
        LargestDifference(grey, rgb.ConvertedTo(via).ConvertedTo(ImagePixelFormat::Grayscale)),
        greyTolerance);
  }
  // NV21 and RGB565 both ways.
  const CameraImage through = rgb.ConvertedTo(ImagePixelFormat::Rgb565)
                                  .ConvertedTo(ImagePixelFormat::Nv21)
                                  .ConvertedTo(ImagePixelFormat::Rgb565);
  EXPECT_LE(LargestDifference(rgb, through.ConvertedTo(ImagePixelFormat::Rgb888)), 16);

  // RGB565 words, in the processor's order: red on top, then green, then blue.
  const std::vector<uint8_t> primaries = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  const CameraImage packed =
      CameraImage(primaries, 4, 1, ImagePixelFormat::Rgb888).ConvertedTo(ImagePixelFormat::Rgb565);
  std::array<uint16_t, 4> words{};
  // Must stop the test here, or the copy below could read past the picture's bytes.
  ASSERT_EQ(packed.Bytes().size(), sizeof(words));
  std::memcpy(words.data(), packed.Bytes().data(), sizeof(words));
  EXPECT_EQ(words, (std::array<uint16_t, 4>{0xF800, 0x07E0, 0x001F, 0xFFFF}));
  const CameraImage nv21 = grey.ConvertedTo(ImagePixelFormat::Nv21);
  EXPECT_EQ(nv21.Bytes().size(), 64u * 48 * 3 / 2);
  // Grey has neutral chroma, so sharing it between pixels costs nothing and the match is exact.
  EXPECT_EQ(
      LargestDifference(
          grey,
          nv21.ConvertedTo(ImagePixelFormat::Rgb888).ConvertedTo(ImagePixelFormat::Grayscale)),
      0);
}

TEST_F(CameraImageTest, CopiesRowsWithAStrideAndRefusesTooFewBytes) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 0, 0, 4, 5, 6, 0, 0};
  const CameraImage image(bytes, 3, 2, ImagePixelFormat::Grayscale, 5);
  EXPECT_EQ(image.Stride(), 3);
  EXPECT_EQ(std::vector<uint8_t>(image.Bytes().begin(), image.Bytes().end()),
            (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  // The last row needs no padding after it.
  EXPECT_NO_THROW(CameraImage(std::span(bytes).first(8), 3, 2, ImagePixelFormat::Grayscale, 5));
  // One full stride plus one row of pixels is 5 + 3 = 8 bytes, so 7 are too few.
  EXPECT_THROW(CameraImage(std::span(bytes).first(7), 3, 2, ImagePixelFormat::Grayscale, 5),
               ArgumentOutOfRangeError);
  EXPECT_THROW(CameraImage(bytes, 3, 2, ImagePixelFormat::Grayscale, 2), ArgumentOutOfRangeError);
  // NV21 keeps one chroma pair for each 2 x 2 block, so an odd width is refused.
  EXPECT_THROW(CameraImage(3, 2, ImagePixelFormat::Nv21), ArgumentOutOfRangeError);
  EXPECT_THROW(CameraImage(0, 2, ImagePixelFormat::Rgb888), ArgumentOutOfRangeError);
}

TEST_F(CameraImageTest, GoesThroughThePhonesMailboxAsRgb) {
  const CameraFrame frame{
      Gradient(64, 48).ConvertedTo(ImagePixelFormat::Nv21), {50, 50, 31.5, 23.5, 64, 48}, 2.5};
  const CameraFrame back = FromDeviceFrame(ToDeviceFrame(frame));
  EXPECT_EQ(back.image.Format(), ImagePixelFormat::Rgb888);
  EXPECT_EQ(back.image, frame.image.ConvertedTo(ImagePixelFormat::Rgb888));
  EXPECT_EQ(back.intrinsics, frame.intrinsics);
  EXPECT_EQ(back.timestamp, 2.5);

  const Intrinsics half = frame.intrinsics.ScaledTo(32, 24);
  EXPECT_DOUBLE_EQ(half.fx, 25);
  // Scaling keeps pixel centres: (31.5 + 0.5) / 2 - 0.5 = 15.5, not 15.75.
  EXPECT_DOUBLE_EQ(half.cx, 15.5);
}

}  // namespace
}  // namespace miravo::tracking
