#include "GalleryCapture.h"

namespace miravo {
namespace {

using namespace gallery;

/// What the magic tour left. Where the magic lens view's controls lie on a 540 × 1170 screen, rows
/// counted from the top: as the shutter is tapped the torch, sound and help buttons, the effect
/// toggles, the mode toggle and the magics' carousel; while it records the recording's clock and
/// the stop button. The middle is below the sound toast and left of the brightness slider.
const Tour kMagic{
    .folder = MIRAVO_MAGIC_TOUR,
    .lenses = fs::path(MIRAVO_SAMPLE_CONTENT) / "8.17.0/magic/Asset/Android/magic-lenses",
    .watermark = "Magics/Watermark.png",
    .photoMoment = "magic-photo-moment.png",
    .recording = "magic-recording.png",
    .photoControls = {{295, 73, 225, 66},
                      {145, 800, 250, 66},
                      {143, 888, 254, 56},
                      {95, 985, 350, 105}},
    .recordingControls = {{192, 78, 156, 56}, {205, 975, 130, 130}},
    .middle = {20, 260, 440, 400},
    .opaqueWatermark = false,
};

/// The saved photo and video of the magic tour, from the gallery of the phone it ran on.
class MagicGalleryTest : public AppTest {};

TEST_F(MagicGalleryTest, ThePhotoIsTheMagicInThePlazaWithTheWatermarkAndNoButton) {
  ExpectThePhoto(kMagic);
}

TEST_F(MagicGalleryTest, TheVideoLastsAsLongAsTheRecordingClockAndEndsOnTheScreen) {
  ExpectTheVideo(kMagic);
}

}  // namespace
}  // namespace miravo
