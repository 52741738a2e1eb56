/*
 * Takes synthetic posters through dataset making and locating: a poster is written as a PNG, made
 * into a dataset, drawn into a photo under a known pose and located again. Locate() reports
 * through a callback, one JSON text per photo, which is parsed and compared with that pose. A
 * second test covers a picture that is refused. Both keep their files in the test's Folder().
 */
#include <nlohmann/json.hpp>

#include "apps/content/TrackingTargets.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/tracking/SyntheticViews.h"
#include "platform/tracking/image/ImageTarget.h"
#include "support/AppTest.h"

namespace miravo::content {
namespace {

using namespace tracking;

class TrackingTargetsTest : public AppTest {
 protected:
  std::filesystem::path Png(const CameraImage& grey, const std::string& name) const {
    Bitmap bitmap(grey.Width(), grey.Height(), PixelFormat::R8);
    // Copies without conversion, so `grey` must have one byte per pixel, like R8.
    std::copy(grey.Bytes().begin(), grey.Bytes().end(), bitmap.Bytes().begin());
    const auto file = Folder() / name;
    WritePng(bitmap, file);
    return file;
  }
};

TEST_F(TrackingTargetsTest, LocatesAnImageTargetInEachPhotoAlone) {
  const CameraImage poster = Poster(400, 300, 5);
  // The folder of the dataset is made with it.
  const auto dataset = Folder() / "posters" / "poster.xml";
  MakeImageTargetDataset(Png(poster, "poster.png"), "poster", 0.8, dataset);

  const Intrinsics camera{500, 500, 319.5, 239.5, 640, 480};
  // 400 by 300 pixels over 0.8 by 0.6 gives 0.002 per pixel both ways. The 0.8 must equal the
  // width given to the dataset, or the located distance would be scaled.
  const Homography truth =
      HomographyFromPose(Turned(30, {-0.3, -0.2, 1.2}), camera, 400, 300, {0.8, 0.6});
  CameraImage photo = Poster(640, 480, 11);
  Draw(poster, truth, photo);
  std::vector<nlohmann::json> lines;
  Locate(dataset, {Png(photo, "seen.png"), Png(Poster(640, 480, 12), "other.png")}, camera,
         [&](std::string_view line) { lines.push_back(nlohmann::json::parse(line)); });

  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["photo"], (Folder() / "seen.png").string());
  // Fatal, since a photo without a find has no corners to compare below.
  ASSERT_EQ(lines[0]["found"], true);
  EXPECT_GE(lines[0]["ms"].get<double>(), 0);
  EXPECT_EQ(lines[0]["R"].size(), 9u);
  // The pose is the one the photo was taken from, in OpenCV's axes.
  EXPECT_NEAR(lines[0]["t"][0].get<double>(), -0.3, 0.01);
  EXPECT_NEAR(lines[0]["t"][2].get<double>(), 1.2, 0.02);
  // Element 2 ends the first row of the matrix: sin 30° = 0.5.
  EXPECT_NEAR(lines[0]["R"][2].get<double>(), std::sin(30 * 3.14159265358979 / 180), 0.01);
  const auto corners = ProjectCorners(truth, 400, 300);
  ASSERT_EQ(lines[0]["corners"].size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(lines[0]["corners"][i][0].get<double>(), corners[i].x, 1.5) << i;
    EXPECT_NEAR(lines[0]["corners"][i][1].get<double>(), corners[i].y, 1.5) << i;
  }
  EXPECT_EQ(lines[1]["found"], false);
  EXPECT_FALSE(lines[1].contains("corners"));
}

TEST_F(TrackingTargetsTest, RefusesAPlainPictureAndWritesNothing) {
  CameraImage plain(300, 200, ImagePixelFormat::Grayscale);
  const auto dataset = Folder() / "plain.xml";
  EXPECT_THROW(MakeImageTargetDataset(Png(plain, "plain.png"), "plain", 1, dataset),
               PlainPictureError);
  EXPECT_FALSE(std::filesystem::exists(dataset));
}

}  // namespace
}  // namespace miravo::content
