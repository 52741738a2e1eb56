/*
 * Checks three layers of file handling: atomic replacement of one file, keys that must stay below
 * a root, and queued writes that finish in the background. After a failure the tests look at the
 * folder itself, since neither a half-written file nor a leftover may remain. The queue is checked
 * for its order, for what it reports as pending, and for landing its work before the application
 * ends.
 */
#include <sys/stat.h>

#include "platform/io/files/AtomicFile.h"
#include "platform/io/files/FileWrites.h"
#include "platform/io/files/KeyPath.h"
#include "support/AppTest.h"
#include "support/DiskFull.h"

namespace miravo {
namespace {

using FilesTest = AppTest;

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives no fixed order, so the names are sorted before they are compared.
  std::ranges::sort(names);
  return names;
}

TEST_F(FilesTest, AnAtomicWriteReplacesTheFileOrLeavesItAsItWas) {
  const auto file = Folder() / "record.json";
  WriteFileAtomically(file, "old");
  WriteFileAtomically(file, "newer");
  EXPECT_EQ(ReadWholeFile(file), "newer");
  // As readable as a file written plainly, so that a server running as another user can serve it.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const auto permissions = std::filesystem::status(file).permissions();
  // With a mask of 022, for example, this is 0644.
  EXPECT_EQ(static_cast<mode_t>(permissions), 0666 & ~mask);

  {
    // Room for 16 of the 4096 bytes, so the write breaks off midway. The block ends the shortage
    // before the file is read again.
    const DiskFullAfter full(16);
    EXPECT_THAT([&] { WriteFileAtomically(file, std::string(4096, 'x')); },
                ThrowsMessage<IoError>(HasSubstr("record.json")));
  }
  EXPECT_EQ(ReadWholeFile(file), "newer");
  EXPECT_THAT(Names(Folder()), ElementsAre("record.json"));

  EXPECT_THROW(WriteFileAtomically(Folder() / "missing" / "a.txt", "x"), IoError);
  EXPECT_THROW(ReadWholeFile(Folder() / "missing.txt"), FileNotFoundError);
}

TEST_F(FilesTest, AKeyThatLeavesItsRootIsRefused) {
  const std::filesystem::path root = "/data";
  // A key is judged by where it ends up: "a/b/.." comes to "a", which is still below the root.
  for (const auto* key : {"a.json", "a/b/c.txt", "/a", "a//b", "./a", "a/b/../c", "a/b/.."}) {
    EXPECT_NO_THROW(PathBelow(root, key)) << key;
  }
  // The leading slash does not restart the path, as joining with the path operator would.
  EXPECT_EQ(PathBelow(root, "/a"), "/data//a");
  // A key that comes to the root itself, such as "a/..", is refused like one that climbs above it.
  for (const auto* key :
       {"", ".", "/", "..", "a/..", "../a", "a/../..", "a/../../b", "./../a", "a/b/../../.."}) {
    EXPECT_THROW(PathBelow(root, key), KeyOutsideRootError) << key;
  }
  EXPECT_THROW(PathBelow(root, std::string("a\0b", 3)), KeyOutsideRootError);
  EXPECT_THROW(PathBelow("", "a"), ArgumentError);
}

TEST_F(FilesTest, WritesOfOnePathLandInOrderAndReadsSeeTheNewest) {
  const auto file = Folder() / "counter";
  std::vector<Task<>> writes;
  std::vector<int> landed;
  for (int count = 1; count <= 20; ++count) {
    writes.push_back(AppWide<FileWrites>().Write(file, ToText(count)));
  }
  // The newest text is visible as soon as it is queued, before any of the writes has to land.
  EXPECT_EQ(AppWide<FileWrites>().Pending(file), std::optional<std::string>("20"));
  EXPECT_EQ(AppWide<FileWrites>().Pending(Folder() / "other"), std::nullopt);

  RunUntil([&] {
    // Counts finished writes from the front and stops at the first open one, so a write that
    // overtook another would not be counted early.
    for (size_t index = landed.size(); index < writes.size() && writes[index].IsDone(); ++index) {
      landed.push_back(static_cast<int>(index) + 1);
      // Later writes may already have landed, so the file can be ahead of this one but not behind
      // it.
      EXPECT_EQ(std::stoi(ReadWholeFile(file)) >= landed.back(), true);
    }
    return landed.size() == writes.size();
  });
  EXPECT_EQ(ReadWholeFile(file), "20");
  EXPECT_EQ(AppWide<FileWrites>().Pending(file), std::nullopt);

  const Task<> write = AppWide<FileWrites>().Write(file, "21");
  const Task<bool> removal = AppWide<FileWrites>().Remove(file);
  // The outer value says that something is pending, the empty inner one that it is a removal. With
  // nothing pending the outer one is empty.
  EXPECT_EQ(AppWide<FileWrites>().Pending(file),
            std::optional<std::optional<std::string>>(std::optional<std::string>()));
  EXPECT_TRUE(Await(removal));
  // The removal queued behind this write is done, so the write must be done as well.
  EXPECT_TRUE(write.IsDone());
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(Await(AppWide<FileWrites>().Remove(file)));
}

TEST_F(FilesTest, WhatIsUnderWayWhenTheApplicationEndsStillLands) {
  for (const auto* name : {"kept", "removed"}) WriteFileAtomically(Folder() / name, "old");
  for (int count = 1; count <= 50; ++count) {
    AppWide<FileWrites>().Write(Folder() / "kept", ToText(count)).Forget();
  }
  AppWide<FileWrites>().Write(Folder() / "removed", "new").Forget();
  AppWide<FileWrites>().Remove(Folder() / "removed").Forget();
  WriteFileAtomically(Folder() / "box", "a file where a folder is to be");
  AppWide<FileWrites>().Remove(Folder() / "box").Forget();
  // The folder takes the place of the file "box", so this write depends on the removal of another
  // path before it. The last argument lets it create the missing folders.
  AppWide<FileWrites>().Write(Folder() / "box" / "inner" / "a", "new", true).Forget();
  Quit();
  EXPECT_EQ(ReadWholeFile(Folder() / "box" / "inner" / "a"), "new");
  EXPECT_EQ(ReadWholeFile(Folder() / "kept"), "50");
  EXPECT_FALSE(std::filesystem::exists(Folder() / "removed"));
}

TEST_F(FilesTest, AFailedWriteFailsItsTaskAndTheNextOneStillLands) {
  const auto file = Folder() / "missing" / "a.txt";
  const Task<> failed = AppWide<FileWrites>().Write(file, "x");
  const Task<> fine = AppWide<FileWrites>().Write(Folder() / "a.txt", "y");
  RunUntil([&] { return failed.IsDone() && fine.IsDone(); });
  EXPECT_THROW(failed.Get(), IoError);
  EXPECT_EQ(ReadWholeFile(Folder() / "a.txt"), "y");
}

}  // namespace
}  // namespace miravo
