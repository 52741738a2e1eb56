#pragma once

#include <source_location>

#include "platform/render/Renderer.h"
#include "support/AppTest.h"

namespace miravo {

/// How far a picture may be from the expected one. Drivers differ a little, most of all at edges.
struct PictureTolerance {
  /// A pixel differs when one of its channels is further off than this, of 255.
  int channel = 12;
  /// The share of the pixels that may differ.
  double pixels = 0.002;
};

/// Compares with "pictures/NAME.png" beside the calling test's source file. A failure leaves the
/// actual picture and the difference in the build folder's "pictures". With
/// MIRAVO_UPDATE_PICTURES=1 in the environment it writes the expected picture instead.
void ExpectPicture(const Bitmap& actual, const std::string& name, PictureTolerance tolerance = {},
                   std::source_location caller = std::source_location::current());

/// Matches a colour whose channels are each within `tolerance` of the expected one's.
testing::Matcher<Color> IsColor(Color expected, float tolerance = 0.02f);
void PrintTo(const Color& color, std::ostream* out);

/// A test that draws, with no display. The render components are registered.
class PictureTest : public AppTest {
 protected:
  explicit PictureTest(int width = 128, int height = 128);

  /// Runs one frame and gives its picture.
  static Bitmap Screenshot();

  /// Adds a picture to the built-in resources.
  void WritePicture(const std::string& path, const Bitmap& picture) const;
};

}  // namespace miravo
