/*
 * Compares rendered pictures with stored PNG files and sets up a headless renderer for tests that
 * draw. A test changes its scene, takes a screenshot, which runs a frame and then reads the screen
 * back, and hands the bitmap to the comparison. That looks for the stored file, then compares the
 * size, then the pixels, and stops at the first of these that fails.
 */
#include "support/PictureTest.h"

#include <cstdlib>

#include "platform/render/HeadlessContext.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/pictures/PictureFiles.h"

namespace miravo {
namespace {

/// Paints the pixels that differ red on a faint copy of the expected picture, and counts them.
int MarkDifferences(const Bitmap& actual, Bitmap& expected, int tolerance) {
  int count = 0;
  const std::span got = actual.Bytes();
  const std::span wanted = expected.Bytes();
  // Both bitmaps must be RGBA and of the same size, since the length of one bounds the reads of
  // both; the caller compares the sizes first.
  for (size_t pixel = 0; pixel < got.size(); pixel += 4) {
    bool differs = false;
    for (size_t byte = pixel; byte < pixel + 4; ++byte) {
      differs |= std::abs(got[byte] - wanted[byte]) > tolerance;
      // Dimmed only after the comparison, which needs the original value: 200 becomes 50.
      wanted[byte] /= 4;
    }
    if (differs) wanted[pixel] = 255;
    // The division above dims the alpha too, so it is set back to opaque.
    wanted[pixel + 3] = 255;
    count += differs;
  }
  return count;
}

std::filesystem::path Save(const Bitmap& picture, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  WritePng(picture, file);
  return file;
}

}  // namespace

void ExpectPicture(const Bitmap& actual, const std::string& name, PictureTolerance tolerance,
                   std::source_location caller) {
  // A compiler cache or a prefix map may name the source relative to the build's folder.
  std::filesystem::path source = caller.file_name();
  if (source.is_relative()) source = std::filesystem::path(MIRAVO_BINARY_DIR) / source;
  const auto file = source.parent_path() / "pictures" / (name + ".png");
  const char* const update = std::getenv("MIRAVO_UPDATE_PICTURES");
  if (update && std::string_view(update) == "1") {
    // Nothing is compared in this mode, so a changed picture does not fail the test.
    Save(actual, file);
    return;
  }

  const auto output = std::filesystem::path(MIRAVO_BINARY_DIR) / "pictures";
  const auto fail = [&](const std::string& problem) {
    // The actual picture is saved while this message is built, so a passing comparison writes no
    // file.
    ADD_FAILURE_AT(caller.file_name(), caller.line())
        << file << ": " << problem << "\nThe actual picture is "
        << Save(actual, output / (name + ".actual.png"))
        << ". If it is right, run the test with MIRAVO_UPDATE_PICTURES=1.";
  };
  if (!std::filesystem::exists(file)) return fail("there is no such picture.");

  Bitmap expected = ReadPicture(file).ConvertedTo(PixelFormat::Rgba8);
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
    return fail("the size differs.");
  }
  const int count =
      MarkDifferences(actual.ConvertedTo(PixelFormat::Rgba8), expected, tolerance.channel);
  // For 128 × 128 pixels and a share of 0.002 the bound is 32.768: 32 pixels may differ, 33 fail.
  if (count > tolerance.pixels * actual.Width() * actual.Height()) {
    fail(Format("{0} pixels differ, which are red in {1}.", count,
                Save(expected, output / (name + ".difference.png")).string()));
  }
}

testing::Matcher<Color> IsColor(Color expected, float tolerance) {
  const auto near = [&](const char* name, float Color::* channel) {
    return testing::Field(name, channel, testing::FloatNear(expected.*channel, tolerance));
  };
  return testing::AllOf(near("r", &Color::r), near("g", &Color::g), near("b", &Color::b),
                        near("a", &Color::a));
}

void PrintTo(const Color& color, std::ostream* out) {
  *out << Format("({0:F2}, {1:F2}, {2:F2}, {3:F2})", color.r, color.g, color.b, color.a);
}

PictureTest::PictureTest(int width, int height) {
  // Set before the context and the renderer are created, so that the size is in place when they
  // start.
  AppWide<Screen>().SetSize(width, height);
  CreateAppWide<HeadlessContext>();
  CreateAppWide<Renderer>();
  RegisterRenderComponents();
}

Bitmap PictureTest::Screenshot() {
  RunFrames();
  return AppWide<Renderer>().ReadScreen();
}

void PictureTest::WritePicture(const std::string& path, const Bitmap& picture) const {
  WriteFile(path, EncodePng(picture));
}

}  // namespace miravo
