/*
 * Writes small records with BinarySerialiser into the test's own folder and reads them back by
 * file path. A good file gives an equal record; a wrong type, damaged bytes or a missing file
 * gives none and one logged error. The tests take those errors themselves, because AppTest fails
 * on any error still in the log when it ends. One test goes below the serialiser and unpacks bytes
 * directly.
 */
#include "platform/io/files/AtomicFile.h"
#include "platform/io/files/PackedTree.h"
#include "shell/storage/BinarySerialiser.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using BinarySerialiserTest = AppTest;

struct Visit {
  std::string park = "天空 🎈";
  int64_t steps = -1234567890123;
  double height = 1.75;
  bool isFirst = true;
  std::optional<std::string> note;
  std::vector<int> scores = {0, 1, -2, 300000};

  MIRAVO_FIELDS(park, steps, height, isFirst, note, scores)
};

struct Other {
  int steps = 0;

  MIRAVO_FIELDS(steps)
};

TEST_F(BinarySerialiserTest, ARecordComesBackAsItWasWritten) {
  const std::string path = (Folder() / "visit.bin").string();
  Visit visit;
  visit.note = "x";
  BinarySerialiser::BinarySerialize(path, visit);
  const auto read = BinarySerialiser::BinaryDeserializeFilePath<Visit>(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(ToJson(*read), ToJson(visit));
}

TEST_F(BinarySerialiserTest, AnotherTypeOrBrokenBytesReadAsNoneAndAreLogged) {
  const std::string path = (Folder() / "visit.bin").string();
  BinarySerialiser::BinarySerialize(path, Visit());
  EXPECT_EQ(BinarySerialiser::BinaryDeserializeFilePath<Other>(path), std::nullopt);

  // Read before the loop, since each round overwrites this same file with a damaged copy.
  const std::string packed = ReadWholeFile(path);
  for (const std::string& broken : {packed.substr(0, packed.size() - 3), packed + "x",
                                    std::string("MRVT\x01\x02zz", 8), std::string("not packed")}) {
    WriteFileAtomically(path, broken);
    EXPECT_EQ(BinarySerialiser::BinaryDeserializeFilePath<Visit>(path), std::nullopt);
  }
  EXPECT_EQ(BinarySerialiser::BinaryDeserializeFilePath<Visit>(path + ".missing"), std::nullopt);
  const auto errors = TakeErrors();
  // One error for Other, four for the damaged contents and one for the missing file.
  EXPECT_EQ(errors.size(), 6);
  EXPECT_THAT(errors, Each(testing::StartsWith("Deserialize file from file path error, path : ")));

  // The parent folder does not exist, so the write fails; that is logged and not thrown.
  BinarySerialiser::BinarySerialize((Folder() / "no folder" / "v.bin").string(), Visit());
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("Cannot to binary format :")));
}

TEST_F(BinarySerialiserTest, ACountBeyondTheBytesIsRefused) {
  // An array that claims a huge number of items.
  const std::string bytes = std::string("MRVT\x01\x01x\x06", 8) + "\xff\xff\xff\xff\x0f";
  // UnpackTree throws, where BinaryDeserializeFilePath would turn the failure into none.
  EXPECT_THROW(UnpackTree(bytes, "x"), InvalidDataError);
}

}  // namespace
}  // namespace miravo
