/*
 * Tests reading and writing a folder of photos with known poses, kept as cameras.txt, images.txt
 * and an images folder. The reading tests write the text files by hand, with a header line on top;
 * the round trip writes photos with the code under test and reads them back. Errors are checked by
 * their message, which has to name the file and, where a line is at fault, its number.
 */
#include <glm/gtc/quaternion.hpp>

#include <fstream>

#include "platform/tracking/area/PosedPhotos.h"
#include "platform/tracking/camera/CameraFiles.h"
#include "support/AppTest.h"

namespace miravo::tracking {
namespace {

class PosedPhotosTest : public AppTest {
 protected:
  static std::vector<std::string> ReadWholeLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Parent folders are made first, so a name such as images/a.jpg works. The temporary stream
  // closes at the end of its statement, which puts the text on disk before anything reads it, and
  // a file already there is replaced.
  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((Folder() / name).parent_path());
    std::ofstream(Folder() / name) << text;
  }

  void WriteFolder(const std::string& cameras, const std::string& images) const {
    Write("cameras.txt", "# CAMERA_ID MODEL WIDTH HEIGHT PARAMS[]\n" + cameras);
    Write("images.txt", "# IMAGE_ID QW QX QY QZ TX TY TZ CAMERA_ID NAME\n" + images);
  }
};

TEST_F(PosedPhotosTest, ReadsPosesAndCamerasInOpenCvsConvention) {
  // Empty files will do: reading the poses needs the pictures to exist but does not decode them.
  Write("images/a.jpg", "");
  Write("images/b.jpg", "");
  WriteFolder("1 PINHOLE 640 480 500 510 320 240\r\n2 SIMPLE_RADIAL 100 80 90 50 40 -0.1\n",
              // A quarter turn about z; the second photo's points line is missing at the end.
              "7 0.70710678 0 0 0.70710678 1 2 3 2 a.jpg\n1 2 3 4\n"
              "8 1 0 0 0 0 0 5 1 b.jpg\n");
  const auto photos = ReadPosedPhotos(Folder());
  ASSERT_EQ(photos.size(), 2U);

  const auto& a = photos[0];
  EXPECT_EQ(a.name, "a.jpg");
  EXPECT_EQ(a.file, Folder() / "images" / "a.jpg");
  // Photo a names camera 2, so this is the second line of cameras.txt: the link goes by id and not
  // by position.
  EXPECT_EQ(a.camera.size, glm::ivec2(100, 80));
  // SIMPLE_RADIAL has a single focal length, 90, which has to serve for both axes.
  EXPECT_DOUBLE_EQ(a.camera.fy, 90);
  // The file puts the principal point at 50, counted from the corner of the first pixel; counted
  // from that pixel's centre it is 49.5.
  EXPECT_DOUBLE_EQ(a.camera.cx, 49.5);
  EXPECT_DOUBLE_EQ(a.camera.k1, -0.1);
  // x of the photos' frame turns into y of the camera's. glm's matrices are indexed [column][row].
  const glm::dvec3 turned = a.rotation * glm::dvec3(1, 0, 0);
  // The quaternion is written with eight digits, so the turn is exact only to about that
  // precision.
  EXPECT_NEAR(turned.x, 0, 1e-6);
  EXPECT_NEAR(turned.y, 1, 1e-6);
  EXPECT_EQ(a.translation, glm::dvec3(1, 2, 3));

  EXPECT_DOUBLE_EQ(photos[1].camera.fx, 500);
  EXPECT_DOUBLE_EQ(photos[1].camera.cy, 239.5);
  EXPECT_EQ(photos[1].translation, glm::dvec3(0, 0, 5));
}

TEST_F(PosedPhotosTest, WrittenPhotosReadBackExactlyWithTheirPictures) {
  const PhotoCamera plain{{4, 2}, 500.25, 499.75, 1.5, 0.5};
  PhotoCamera lens = plain;
  lens.k1 = -0.125;
  lens.p2 = 1e-4;
  std::vector<PosedPhoto> photos;
  for (int index = 0; index < 3; ++index) {
    PosedPhoto photo;
    photo.name = "photo" + std::to_string(index) + ".png";
    // The first and last photos share a camera and the middle one has its own, so the file needs
    // two camera lines; with the header that makes the three lines counted below.
    photo.camera = index == 1 ? lens : plain;
    photo.rotation =
        glm::mat3_cast(glm::angleAxis(0.3 + index, glm::normalize(glm::dvec3(1, 2, 3))));
    // A third has no finite decimal form, and the translation is compared exactly, so the text
    // must carry enough digits to restore the same double.
    photo.translation = {0.1 * index, -1.0 / 3, 7};
    photos.push_back(photo);
  }
  CameraImage grey(4, 2, ImagePixelFormat::Grayscale);
  // One odd byte makes a shifted, flipped or lossy picture unequal to the original.
  grey.Bytes()[5] = 200;
  CameraImage colour(4, 2, ImagePixelFormat::Rgba8888);
  for (uint8_t& byte : colour.Bytes()) byte = 255;
  colour.Bytes()[0] = 9;
  WritePosedPhotos(Folder() / "out", photos, {grey, colour, grey});

  const auto read = ReadPosedPhotos(Folder() / "out");
  ASSERT_EQ(read.size(), photos.size());
  for (size_t at = 0; at < read.size(); ++at) {
    EXPECT_EQ(read[at].name, photos[at].name);
    EXPECT_EQ(read[at].camera, photos[at].camera) << at;
    EXPECT_EQ(read[at].translation, photos[at].translation);
    for (int column = 0; column < 3; ++column) {
      for (int row = 0; row < 3; ++row) {
        // The rotation passes through a quaternion on its way, which rounds, so it gets a
        // tolerance where the other values must be equal.
        EXPECT_NEAR(read[at].rotation[column][row], photos[at].rotation[column][row], 1e-12);
      }
    }
  }
  // Photos of one camera share its line.
  EXPECT_THAT(ReadWholeLines(Folder() / "out/cameras.txt"), testing::SizeIs(3));
  // Both sides are compared in one format, whichever the reader returns.
  EXPECT_EQ(ReadCameraImage(read[0].file).ConvertedTo(ImagePixelFormat::Grayscale), grey);
  EXPECT_EQ(ReadCameraImage(read[1].file).ConvertedTo(ImagePixelFormat::Rgba8888), colour);

  // A name that leads out of the images folder must be refused, not followed.
  photos[2].name = "../escape.png";
  EXPECT_THROW(WritePosedPhotos(Folder() / "out", photos, {grey, colour, grey}), ArgumentError);
}

TEST_F(PosedPhotosTest, RefusesAFolderItCannotReadNamingTheFileAndLine) {
  const std::string camera = "1 PINHOLE 640 480 500 500 320 240\n";
  const std::string photo = "1 1 0 0 0 0 0 0 1 a.jpg\n\n";
  const struct {
    std::string cameras;
    std::string images;
    std::string message;
  } cases[] = {
      {"1 FISHEYE 640 480 500 320 240\n", photo, "cameras.txt:2: the model FISHEYE"},
      {"1 PINHOLE 640 480 500 320 240\n", photo, "PINHOLE with 3 parameters"},
      {"1 PINHOLE 640 480 500 x 320 240\n", photo, "cameras.txt:2: a camera parameter"},
      {"1 PINHOLE 0 480 500 500 320 240\n", photo, "cameras.txt:2: expected CAMERA_ID"},
      {camera + camera, photo, "cameras.txt:3: the camera's id is taken"},
      {camera, "1 1 0 0 0 0 0 0 2 a.jpg\n\n", "images.txt:2: no camera has id 2"},
      {camera, "1 1 0 0 0 0 0 1 a.jpg\n\n", "images.txt:2: expected IMAGE_ID"},
      {camera, "1 0 0 0 0 0 0 0 1 a.jpg\n\n", "not a unit quaternion"},
      {camera, "1 1 0 0 0 0 0 0 1 gone.jpg\n\n", "gone.jpg is not there"},
      {camera, "", "images.txt: there are no photos"},
  };
  Write("images/a.jpg", "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Both files are rewritten for each row, so nothing of the previous fault remains.
    WriteFolder(c.cameras, c.images);
    EXPECT_THAT([&] { ReadPosedPhotos(Folder()); },
                ThrowsMessage<PosedPhotosError>(HasSubstr(c.message)));
  }
  // Comes after the loop, since WriteFolder would create the file again.
  std::filesystem::remove(Folder() / "cameras.txt");
  EXPECT_THAT([&] { ReadPosedPhotos(Folder()); },
              ThrowsMessage<PosedPhotosError>(HasSubstr("cameras.txt: the file cannot be opened")));
}

}  // namespace
}  // namespace miravo::tracking
