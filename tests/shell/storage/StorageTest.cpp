/*
 * Runs PersistentDataPathDataStorage on real files below a root folder, and FileUtil on whole
 * folders. Saves, loads and deletions return tasks, which Await drives by running frames until
 * they are done. Several tests start work without waiting for it, to check that operations on one
 * key, or on a folder and the files in it, take effect in the order they were asked for. Others
 * write or read the files directly, so that the storage is not checked only against itself.
 */
#include "platform/device/Phone.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/io/files/KeyPath.h"
#include "shell/storage/FileUtil.h"
#include "shell/storage/PersistentDataPathDataStorage.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

// The defaults differ from zero so that a field absent from the JSON can be told from one that was
// read.
struct Record {
  bool isOn = true;
  int count = 3;
  std::string name;

  MIRAVO_FIELDS(isOn, count, name)
};

class StorageTest : public AppTest {
 protected:
  StorageTest() {
    // The root is one level below the test's folder, which leaves room for files that are outside
    // the root but still removed with the test. The path is set before the storage is made.
    AppWide<Phone>().persistentDataPath = Folder() / "files";
    std::filesystem::create_directories(Root());
    _storage = Make<PersistentDataPathDataStorage>();
  }

  std::filesystem::path Root() const { return Folder() / "files"; }
  std::string Read(const std::string& key) const { return ReadWholeFile(Root() / key); }

  // Released before the destructor of AppTest runs, which counts the objects still in memory.
  Ref<PersistentDataPathDataStorage> _storage;
};

TEST_F(StorageTest, EachKindIsWrittenBelowTheRootAndReadBack) {
  Await(_storage->SaveString("outer/inner/text.txt", "héllo"));
  EXPECT_EQ(Read("outer/inner/text.txt"), "héllo");
  EXPECT_EQ(_storage->GetStorageLocation() + "/outer/inner/text.txt",
            (Root() / "outer/inner/text.txt").string());
  EXPECT_EQ(Await(_storage->LoadString("outer/inner/text.txt")), "héllo");

  Await(_storage->SaveInt("number", -12));
  EXPECT_EQ(Read("number"), "-12");
  EXPECT_EQ(Await(_storage->LoadInt("number")), -12);

  // The length is given because the bytes contain a zero, at which a plain literal would be cut
  // off.
  const std::string bytes("\x89PNG\0\xff", 6);
  Await(_storage->SaveFile("art/picture.png", bytes));
  EXPECT_EQ(Await(_storage->LoadFile("art/picture.png")), bytes);

  EXPECT_EQ(Await(_storage->LoadString("missing")), std::nullopt);
  EXPECT_EQ(Await(_storage->LoadFile("missing")), std::nullopt);
  // A missing integer reads as 0, where missing text or bytes read as none.
  EXPECT_EQ(Await(_storage->LoadInt("missing")), 0);
}

TEST_F(StorageTest, AnIntegerMayHaveBlanksAroundItAndNothingElse) {
  WriteFile("files/spaced", " 42 \n");
  EXPECT_EQ(Await(_storage->LoadInt("spaced")), 42);
  // An empty file is an error although a missing one reads as 0, and 99999999999 is refused
  // because it does not fit a 32-bit integer.
  for (const auto* text : {"4.2", "42x", "", "99999999999", "--1", "+-1"}) {
    WriteFile("files/bad", text);
    EXPECT_THROW(Await(_storage->LoadInt("bad")), FormatError) << text;
  }
  WriteFile("files/marked",
            "\xEF\xBB\xBF"
            "7");
  EXPECT_EQ(Await(_storage->LoadString("marked")), "7");
}

TEST_F(StorageTest, TextIsReadInTheEncodingItsByteOrderMarkNames) {
  using namespace std::string_literals;
  // "é🎡" and one stray half, in each encoding: what forms no character reads as U+FFFD.
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBF"
       "\xC3\xA9\xF0\x9F\x8E\xA1",
       "é🎡"},
      {"\xFF\xFE"
       "\xE9\0"
       "\x3C\xD8\xA1\xDF"
       "\x3C\xD8"s,
       "é🎡\uFFFD"},
      {"\xFE\xFF"
       "\0\xE9"
       "\xD8\x3C\xDF\xA1"
       "\xDF"s,
       "é🎡\uFFFD"},
      {"\xFF\xFE\0\0"
       "\xE9\0\0\0"
       "\xA1\xF3\x01\0"
       "\0\xD8\0\0"s,
       "é🎡\uFFFD"},
      {"\0\0\xFE\xFF"
       "\0\0\0\xE9"
       "\0\x01\xF3\xA1"
       "\0\x11\0\0"s,
       "é🎡\uFFFD"},
      {"\xC3\xA9\xFE\xFF", "é\xFE\xFF"},
  };
  for (const auto& [bytes, text] : cases) {
    WriteFile("files/marked.txt", bytes);
    EXPECT_EQ(Await(_storage->LoadString("marked.txt")), text) << testing::PrintToString(bytes);
  }
}

TEST_F(StorageTest, JsonGoesToTheKeyWithJsonAppended) {
  Await(_storage->SaveJson("records/Record", Record{false, 9, "Ada"}));
  EXPECT_EQ(Read("records/Record.json"), R"({"isOn":false,"count":9,"name":"Ada"})");
  const auto read = Await(_storage->LoadJson<std::optional<Record>>("records/Record"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->count, 9);
  EXPECT_EQ(Await(_storage->LoadJson<std::optional<Record>>("records/Record.json"))->name, "Ada");

  // A key that ends with ".json" is saved with it twice, and read with it once.
  Await(_storage->SaveJson("twice.json", Record{}));
  EXPECT_TRUE(std::filesystem::exists(Root() / "twice.json.json"));
  EXPECT_FALSE(Await(_storage->LoadJson<std::optional<Record>>("twice.json")));
  // The suffix test minds case, so the key "upper.JSON" still gets ".json" appended. Field names
  // do not mind it: "COUNT" fills count, and isOn, which is absent, keeps its default.
  WriteFile("files/upper.JSON.json", R"({"COUNT": 5})");
  const auto upper = Await(_storage->LoadJson<Record>("upper.JSON"));
  EXPECT_EQ(upper.count, 5);
  EXPECT_TRUE(upper.isOn);

  EXPECT_EQ(Await(_storage->LoadJson<Ref<Record>>("missing")), nullptr);
  WriteFile("files/broken.json", "{");
  // The error comes out of the call itself, with no Await, and the broken file is left as it was.
  EXPECT_THROW((void)_storage->LoadJson<Record>("broken"), JsonError);
  EXPECT_EQ(Read("broken.json"), "{");
}

TEST_F(StorageTest, WhatAKilledWriteLeftBesideAJsonFileGoesOnlyWhenItsCleanupIsAskedFor) {
  WriteFile("files/texts/Table.json", R"({"isOn": false})");
  const auto leftover = WriteFile("files/texts/Table.json.kgOqVS", R"({"isOn":)");
  // The leftover of another key in the same folder, which the cleanup of Table must not touch.
  const auto other = WriteFile("files/texts/Other.json.kgOqVS", R"({"isOn":)");

  EXPECT_FALSE(Await(_storage->LoadJson<Record>("texts/Table")).isOn);
  EXPECT_TRUE(std::filesystem::exists(leftover));
  _storage->RemoveJsonLeftovers("texts/Table");
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_EQ(Read("texts/Table.json"), R"({"isOn": false})");
}

TEST_F(StorageTest, WritesOfOneKeyLandInOrderAndReadsSeeTheLast) {
  std::vector<Task<>> saves;
  // None of the five saves is awaited, yet the load that follows must see the last value, 5.
  for (int count = 1; count <= 5; ++count) saves.push_back(_storage->SaveInt("n", count));
  EXPECT_EQ(Await(_storage->LoadInt("n")), 5);
  EXPECT_TRUE(_storage->Exist("n"));

  // Exist and LoadString must answer as if the file were gone as soon as the deletion is asked
  // for, before its task is awaited.
  const Task<bool> deleted = _storage->Delete("n");
  EXPECT_FALSE(_storage->Exist("n"));
  EXPECT_EQ(Await(_storage->LoadString("n")), std::nullopt);
  EXPECT_TRUE(Await(deleted));
  // Saves that the deletion overtook still count as done and not as failed.
  for (const Task<>& save : saves) EXPECT_TRUE(save.IsDone() && !save.HasFailed());
  EXPECT_FALSE(std::filesystem::exists(Root() / "n"));
}

TEST_F(StorageTest, AFolderIsNoFileButIsDeletedWithAllInIt) {
  WriteFile("files/world/config/a.json", "{}");
  EXPECT_FALSE(_storage->Exist("world"));
  EXPECT_TRUE(_storage->Exist("world/config/a.json"));
  EXPECT_TRUE(Await(_storage->Delete("world")));
  EXPECT_FALSE(std::filesystem::exists(Root() / "world"));

  // Deleting what is not there gives false and logs an error, but does not throw.
  EXPECT_FALSE(Await(_storage->Delete("world")));
  EXPECT_THAT(TakeErrors(), ElementsAre("Delete file or directory failed, key : world"));
}

TEST_F(StorageTest, AFolderDeletedAroundWritesBelowItKeepsTheOrderTheyWereAskedIn) {
  // Repeated because the file work may interleave differently each time; one round could pass by
  // luck.
  for (int round = 0; round < 20; ++round) {
    std::vector<Task<>> saves;
    for (const auto* key : {"box/a", "box/inner/b", "box/inner/c"}) {
      saves.push_back(_storage->SaveString(key, "old"));
    }
    const Task<bool> deleted = _storage->Delete("box");
    EXPECT_FALSE(_storage->Exist("box/a"));
    EXPECT_EQ(Await(_storage->LoadString("box/inner/b")), std::nullopt);
    EXPECT_TRUE(Await(deleted));
    for (const Task<>& save : saves) EXPECT_NO_THROW(Await(save));
    EXPECT_FALSE(std::filesystem::exists(Root() / "box")) << round;

    // Written past the storage, so that the deletion meets a file the storage has not saved in
    // this round.
    WriteFile("files/box/inner/d", "old");
    // "box/" with its slash must mean the same folder as "box". The save asked for after the
    // deletion has to wait for it, or the new file would be deleted too.
    const Task<bool> emptied = _storage->Delete("box/");
    const Task<> saved = _storage->SaveString("box/inner/d", "new");
    EXPECT_EQ(Await(_storage->LoadString("box/inner/d")), "new");
    EXPECT_NO_THROW(Await(saved));
    EXPECT_TRUE(Await(emptied));
    EXPECT_EQ(Read("box/inner/d"), "new") << round;
    EXPECT_TRUE(Await(_storage->Delete("box")));
  }
}

TEST_F(StorageTest, NothingOutsideTheRootIsReadWrittenOrDeleted) {
  const auto outside = WriteFile("secret.txt", "keep");
  // "a/../../secret.txt" goes down one level and up two, so it ends beside the root. The empty key
  // names the root itself, which is refused as well.
  for (const std::string key : {"../secret.txt", "a/../../secret.txt", "..", ""}) {
    EXPECT_THROW(Await(_storage->SaveString(key, "x")), KeyOutsideRootError) << key;
    EXPECT_THROW(Await(_storage->SaveFile(key, "x")), KeyOutsideRootError) << key;
    EXPECT_THROW(Await(_storage->LoadString(key)), KeyOutsideRootError) << key;
    EXPECT_THROW((void)_storage->LoadJson<Record>(key), KeyOutsideRootError) << key;
    EXPECT_THROW(_storage->Exist(key), KeyOutsideRootError) << key;
    EXPECT_THROW(Await(_storage->Delete(key)), KeyOutsideRootError) << key;
  }
  EXPECT_EQ(ReadWholeFile(outside), "keep");
  // The keys ".." and "" were also passed to Delete, which would have taken the root away.
  EXPECT_TRUE(std::filesystem::exists(Root()));
}

TEST_F(StorageTest, FoldersCopyTheirJsonFilesOnly) {
  WriteFile("source/a.JSON", "1");
  WriteFile("source/b.txt", "2");
  WriteFile("source/deeper/c.json", "3");
  std::filesystem::create_directories(Folder() / "source" / "empty");
  FileUtil::Copy((Folder() / "source").string(), (Folder() / "target").string());
  // The extension is matched without regard to case here, so "a.JSON" is copied.
  EXPECT_EQ(ReadWholeFile(Folder() / "target/a.JSON"), "1");
  EXPECT_FALSE(std::filesystem::exists(Folder() / "target/b.txt"));
  EXPECT_EQ(ReadWholeFile(Folder() / "target/deeper/c.json"), "3");
  EXPECT_TRUE(std::filesystem::is_directory(Folder() / "target/empty"));

  FileUtil::Copy("", "x");
  EXPECT_THAT(TakeErrors(), ElementsAre("Source or target directory is null or empty"));

  FileUtil::EmptyDirectory((Folder() / "target").string());
  EXPECT_TRUE(std::filesystem::is_empty(Folder() / "target"));
  FileUtil::DeleteDirectory((Folder() / "target").string());
  // Deleting a folder that is already gone is no error; a logged one would fail the test at its
  // end.
  FileUtil::DeleteDirectory((Folder() / "target").string());
  EXPECT_FALSE(std::filesystem::exists(Folder() / "target"));
  // A path that names a file is left alone.
  FileUtil::DeleteDirectory((Folder() / "source/b.txt").string());
  EXPECT_TRUE(std::filesystem::exists(Folder() / "source/b.txt"));
}

}  // namespace
}  // namespace miravo
