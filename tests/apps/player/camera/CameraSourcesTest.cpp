/*
 * Checks that MakeCameraSource picks a picture, a video file or a device from the text of the
 * option, using the type of the source it returns or, where nothing can be opened, the type and
 * message of the error.
 */
#include "platform/core/base/Errors.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/tracking/camera/PictureSource.h"
#include "platform/tracking/camera/VideoFileSource.h"
#include "player/camera/CameraSources.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using testing::HasSubstr;

class CameraSourcesTest : public AppTest {};

TEST_F(CameraSourcesTest, TheCameraOptionNamesAPictureAVideoOrADevice) {
  const auto picture = Folder() / "Poster.PNG";
  // The picture has to exist here, as this case expects a working source; the video and the device
  // below are meant to fail.
  WritePng(Bitmap(32, 24, PixelFormat::Rgb8), picture);
  const auto source = MakeCameraSource(picture.string());
  EXPECT_NE(dynamic_cast<tracking::PictureSource*>(source.get()), nullptr) << "in any case";
  EXPECT_EQ(source->Description(), picture.string());

  const auto video = (Folder() / "walk.mkv").string();
  EXPECT_THAT([&] { MakeCameraSource(video); }, ThrowsMessage<IoError>(HasSubstr(video)))
      << "tried as a video file";
  EXPECT_THAT([&] { MakeCameraSource("/dev/video-none"); },
              ThrowsMessage<FileNotFoundError>(HasSubstr("video device /dev/video-none")));
}

}  // namespace
}  // namespace miravo
