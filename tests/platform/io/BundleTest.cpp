/*
 * Writes bundles from a map of named entries and reads them back from a file or from memory. Equal
 * entries must give equal bytes, names match exactly, and damage is reported with the name of the
 * bundle. Some tests spoil a bundle's bytes to see whether opening it or reading an entry fails.
 */
#include "platform/io/bundles/Bundle.h"
#include "platform/io/bundles/BundleAssets.h"
#include "platform/io/files/AtomicFile.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using testing::AllOf;
using BundleTest = AppTest;

// Covers a long entry with a zero byte, an empty one and a name outside ASCII. The length 7 is
// needed because the literal would otherwise end at its zero.
const std::map<std::string, std::string> kEntries = {
    {"lantern", std::string("\x89PNG\0\x01\x02", 7) + std::string(5000, 'a')},
    {"Kite.prefab", R"({"name": "Kite"})"},
    {"empty", ""},
    {"灯笼/说明.txt", "纸和竹"},
};

TEST_F(BundleTest, TheSameEntriesGiveTheSameBytesAndReadBack) {
  const auto first = Folder() / "first.bundle";
  const auto second = Folder() / "second.bundle";
  WriteBundle(first, kEntries);
  std::map<std::string, std::string> reversed;
  for (auto entry = kEntries.rbegin(); entry != kEntries.rend(); ++entry) reversed.insert(*entry);
  WriteBundle(second, reversed);
  EXPECT_EQ(ReadWholeFile(first), ReadWholeFile(second));

  const BundleReader bundle(first);
  EXPECT_EQ(bundle.Name(), first.string());
  // Sorted by bytes, so the capital K comes before the small letters.
  EXPECT_THAT(bundle.Entries(), ElementsAre("Kite.prefab", "empty", "lantern", "灯笼/说明.txt"));
  for (const auto& [name, bytes] : kEntries) EXPECT_EQ(bundle.Read(name), bytes) << name;
  // Near misses: another case, no name, a folder without its file, and a name with a zero byte
  // inside.
  for (const std::string_view missing : {std::string_view("kite.prefab"), std::string_view(),
                                         std::string_view("灯笼"), std::string_view("a\0b", 3)}) {
    EXPECT_FALSE(bundle.Contains(missing)) << missing;
    EXPECT_EQ(bundle.Read(missing), std::nullopt) << missing;
  }

  const BundleReader inMemory(ReadWholeFile(first), "downloaded");
  EXPECT_EQ(inMemory.Read("lantern"), kEntries.at("lantern"));
}

TEST_F(BundleTest, ABundleWithoutEntriesIsStillABundle) {
  const auto file = Folder() / "none.bundle";
  WriteBundle(file, {});
  EXPECT_THAT(BundleReader(file).Entries(), IsEmpty());
}

TEST_F(BundleTest, WhatIsNoBundleOrIsDamagedFailsNamingTheFile) {
  EXPECT_THROW(BundleReader(Folder() / "missing.bundle"), FileNotFoundError);

  const auto text = WriteFile("text.bundle", "just some words, not an archive");
  // The braces matter: with parentheses this statement would declare a variable called text.
  EXPECT_THAT([&] { BundleReader{text}; }, ThrowsMessage<BundleError>(HasSubstr("text.bundle")));

  const auto whole = Folder() / "whole.bundle";
  WriteBundle(whole, kEntries);
  const std::string bytes = ReadWholeFile(whole);
  // The end of the file is needed to open it, so a cut bundle fails in the constructor.
  EXPECT_THROW(BundleReader(bytes.substr(0, bytes.size() - 10), "cut"), BundleError);

  // A byte of the big entry's compressed data, well after its local header.
  std::string damaged = bytes;
  const size_t lantern = damaged.find("lantern");
  ASSERT_NE(lantern, std::string::npos);
  // Skips the 7 letters of the name and 20 bytes more. Opening still succeeds, and just the read
  // of this entry fails.
  damaged[lantern + 7 + 20] ^= 0x55;
  const BundleReader reader(damaged, "damaged");
  EXPECT_EQ(reader.Read("Kite.prefab"), kEntries.at("Kite.prefab"));
  EXPECT_THAT([&] { (void)reader.Read("lantern"); },
              ThrowsMessage<BundleError>(AllOf(HasSubstr("damaged"), HasSubstr("lantern"))));

  EXPECT_THROW(WriteBundle(Folder() / "no-folder" / "a.bundle", kEntries), IoError);
}

TEST_F(BundleTest, AssetsLoadByTheirEntryNames) {
  const auto file = Folder() / "texts.bundle";
  WriteBundle(file, kEntries);
  const auto assets = Make<BundleAssets>(BundleReader(file));
  EXPECT_EQ(assets->Load<TextAsset>("Kite.prefab")->Text(), kEntries.at("Kite.prefab"));
  // Neither the case nor the missing ending is forgiven.
  EXPECT_EQ(assets->Find<TextAsset>("kite"), nullptr);
}

}  // namespace
}  // namespace miravo
