/*
 * Checks that a dataset survives being written and read, and that a damaged one is refused with an
 * error naming the file. A dataset is two files: an XML description and a binary data file beside
 * it, tied together by the data's name and digest. Tests start from one fixed sample with an image
 * target and an area target, then break one thing at a time. Some go through files on disk, others
 * hand the contents straight to the parser.
 */
#include <fstream>

#include "platform/tracking/dataset/Dataset.h"
#include "support/AppTest.h"

namespace miravo::tracking {
namespace {

class DatasetTest : public AppTest {
 protected:
  static Dataset Sample() {
    DatasetTarget poster{.name = "poster", .kind = TargetKind::Image, .size = {0.5f, 0.25f, 0}};
    poster.features = {{.x = 1.5f, .y = 2, .size = 31, .angle = 90, .octave = 2, .group = 1},
                       {.x = 100, .y = 50, .point = {0.25f, 0.125f, 0}}};
    poster.descriptorBytes = 4;
    // Must hold descriptorBytes for each feature: 2 features of 4 bytes make 8.
    poster.descriptors = {1, 2, 3, 4, 5, 6, 7, 8};
    poster.picture = CameraImage(8, 4, ImagePixelFormat::Grayscale);
    poster.picture.Bytes()[5] = 200;
    // Unlike the 8 x 4 of the stored picture, so mixing up the two sizes would show.
    poster.pictureWidth = 800;
    poster.pictureHeight = 400;
    DatasetTarget plaza{.name = "plaza", .kind = TargetKind::Area, .size = {10, 3, 12}};
    plaza.features = {{.x = 3, .y = 4, .point = {1, 2, 3}}};
    plaza.descriptorBytes = 1;
    plaza.descriptors = {9};
    return {{poster, plaza}};
  }

  std::filesystem::path Written() const {
    const auto file = Folder() / "park.xml";
    WriteDataset(Sample(), file);
    return file;
  }

  static std::string Read(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
  }
};

TEST_F(DatasetTest, ReadsWhatItWrote) {
  const auto file = Written();
  EXPECT_TRUE(std::filesystem::exists(Folder() / "park.dat"));
  const Dataset dataset = ReadDataset(file);
  EXPECT_EQ(dataset.targets, Sample().targets);
  ASSERT_NE(dataset.Find("plaza"), nullptr);
  EXPECT_EQ(dataset.Find("plaza")->kind, TargetKind::Area);
  EXPECT_EQ(dataset.Find("gate"), nullptr);
}

TEST_F(DatasetTest, RefusesAMissingCutOrAlteredDatasetNamingTheFile) {
  const std::string data = EncodeDatasetData(Sample());
  // The data comes first because the description carries its digest.
  const std::string description = DescribeDataset(Sample(), "park.dat", data);
  struct Case {
    std::string what;
    std::string description;
    std::string data;
    std::string message;
  };
  std::string flipped = data;
  // One flipped bit keeps the length, so the digest has to catch it.
  flipped[40] ^= 1;
  // The description with one target is still made from the full data, so its digest matches and
  // the count of targets is what fails.
  const std::vector<Case> cases = {
      {"not XML", "<dataset", data, "not XML"},
      {"another file", DescribeDataset(Sample(), "other.dat", data), data, "'other.dat'"},
      {"altered data", description, flipped, "digest"},
      {"fewer targets", DescribeDataset({{Sample().targets[0]}}, "park.dat", data), data,
       "fewer targets"},
  };
  for (const auto& [what, text, bytes, message] : cases) {
    EXPECT_THAT([&] { ParseDataset(text, bytes, "park.dat", "park.xml"); },
                ThrowsMessage<DatasetError>(AllOf(HasSubstr("park.xml"), HasSubstr(message))))
        << what;
  }

  // The binary half alone, as a reader of it sees every length: each cut is refused.
  for (size_t length = 0; length < data.size(); ++length) {
    // This reader gets no description, so its own bounds checks must catch the cut.
    EXPECT_THROW(DecodeDatasetData(std::string_view(data).substr(0, length), "park.dat"),
                 DatasetError)
        << length;
  }
  EXPECT_THAT([&] { DecodeDatasetData(data + "x", "park.dat"); },
              ThrowsMessage<DatasetError>(HasSubstr("after its last target")));
  std::string huge = data;
  huge[12] = '\xff';  // the name's length
  EXPECT_THAT([&] { DecodeDatasetData(huge, "park.dat"); },
              ThrowsMessage<DatasetError>(HasSubstr("park.dat")));
}

TEST_F(DatasetTest, FilesThatAreMissingOrPointElsewhereAreNamed) {
  EXPECT_THAT([&] { ReadDataset(Folder() / "none.xml"); },
              ThrowsMessage<DatasetError>(HasSubstr("none.xml")));
  const auto file = Written();
  std::filesystem::remove(Folder() / "park.dat");
  // The caller passed the XML, yet the error names the file that is gone.
  EXPECT_THAT([&] { ReadDataset(file); }, ThrowsMessage<DatasetError>(HasSubstr("park.dat")));

  std::string description = Read(file);
  // 8 is the length of "park.dat"; the new name leads out of the folder.
  description.replace(description.find("park.dat"), 8, "../x.dat");
  const auto outside = WriteFile("outside.xml", description);
  EXPECT_THAT([&] { ReadDataset(outside); },
              ThrowsMessage<DatasetError>(HasSubstr("no data file beside it")));
}

}  // namespace
}  // namespace miravo::tracking
