/*
 * Checks how the text of the camera option selects a source: a real picture yields a picture
 * source, while a missing video and a missing device are told apart by their errors.
 */
#include "platform/core/base/Errors.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/tracking/camera/PictureSource.h"
#include "player/camera/CameraSource.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using testing::HasSubstr;

class CameraSourceTest : public AppTest {
 protected:
  static std::unique_ptr<tracking::ICameraSource> Make(const std::string& camera) {
    Options options;
    options.camera = camera;
    return MakeCameraSource(options);
  }
};

TEST_F(CameraSourceTest, TheCameraOptionNamesAPictureAVideoOrADevice) {
  const auto picture = Folder() / "Poster.PNG";
  WritePng(Bitmap(32, 24, PixelFormat::Rgb8), picture);
  const auto source = Make(picture.string());
  EXPECT_NE(dynamic_cast<tracking::PictureSource*>(source.get()), nullptr) << "in any case";
  EXPECT_EQ(source->Description(), picture.string());

  // No such file is written, so the IoError naming it shows that the path went to the video
  // reader.
  const auto video = (Folder() / "walk.mkv").string();
  EXPECT_THAT([&] { Make(video); }, ThrowsMessage<IoError>(HasSubstr(video)))
      << "tried as a video file";
  // A device path fails with its own error type and wording.
  EXPECT_THAT([&] { Make("/dev/video-none"); },
              ThrowsMessage<FileNotFoundError>(HasSubstr("video device /dev/video-none")));
}

}  // namespace
}  // namespace miravo
