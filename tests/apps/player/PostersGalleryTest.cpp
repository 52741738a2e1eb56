#include "GalleryCapture.h"

namespace miravo {
namespace {

using namespace gallery;

/// What the posters tour left. Where the lens view's controls lie on a 540 × 1170 screen, rows
/// counted from the top: as the shutter is tapped the top bar, the mode toggle and the carousel
/// with its shutter; while it records the back button, the recording's clock and the stop button.
/// The middle is away from every control, the warnings and the watermark.
const Tour kPosters{
    .folder = MIRAVO_POSTERS_TOUR,
    .lenses = fs::path(MIRAVO_SAMPLE_CONTENT) / "8.17.0/posters/Asset/Android/posters-lenses",
    .watermark = "Lenses/Watermark.png",
    .photoMoment = "posters-photo-moment.png",
    .recording = "posters-recording.png",
    .photoControls = {{20, 73, 500, 66}, {143, 888, 254, 56}, {205, 975, 335, 130}},
    .recordingControls = {{20, 73, 66, 66}, {192, 78, 156, 56}, {205, 975, 130, 130}},
    .middle = {40, 200, 460, 460},
};

/// The saved photo and video of the posters tour, from the gallery of the phone it ran on.
class PostersGalleryTest : public AppTest {};

TEST_F(PostersGalleryTest, ThePhotoIsTheArViewWithTheWatermarkAndNoButton) {
  ExpectThePhoto(kPosters);
}

TEST_F(PostersGalleryTest, TheVideoLastsAsLongAsTheRecordingClockAndEndsOnTheScreen) {
  ExpectTheVideo(kPosters);
}

}  // namespace
}  // namespace miravo
