#include "GalleryCapture.h"

namespace miravo {
namespace {

using namespace gallery;

const std::string kWorld = MIRAVO_GALLERY_WORLD;

/// Where the lens view's controls lie on a 540 × 1170 screen while it records, rows counted from
/// the top: the recording's clock and the stop button, and the back button where the lens view
/// keeps it; the area worlds' lens view hides it while it records.
std::vector<PixelRect> RecordingControls() {
  std::vector<PixelRect> controls{{192, 78, 156, 56}, {205, 975, 130, 130}};
  if (MIRAVO_GALLERY_BACK_WHILE_RECORDING) controls.push_back({20, 73, 66, 66});
  return controls;
}

/// What a world's tour left: its screenshots, named after its world, its log and the phone it ran
/// on. As the shutter is tapped the top bar, the mode toggle and the carousel with its shutter
/// cover the screen. The middle is away from every control, the warnings, the toasts, the
/// brightness slider and the watermark.
const Tour kTour{
    .folder = MIRAVO_GALLERY_TOUR,
    .lenses = fs::path(MIRAVO_SAMPLE_CONTENT) / "8.17.0" / kWorld / "Asset/Android" /
              (kWorld + "-lenses"),
    .watermark = MIRAVO_GALLERY_WATERMARK,
    .photoMoment = kWorld + "-photo-moment.png",
    .recording = kWorld + "-recording.png",
    .photoControls = {{20, 73, 500, 66}, {143, 888, 254, 56}, {205, 975, 335, 130}},
    .recordingControls = RecordingControls(),
    .middle = {40, 240, 420, 420},
};

/// The saved photo and video of a world's tour, from the gallery of the phone it ran on.
class GalleryTest : public AppTest {};

TEST_F(GalleryTest, ThePhotoIsTheArViewWithTheWatermarkAndNoButton) { ExpectThePhoto(kTour); }

TEST_F(GalleryTest, TheVideoLastsAsLongAsTheRecordingClockAndEndsOnTheScreen) {
  ExpectTheVideo(kTour);
}

}  // namespace
}  // namespace miravo
