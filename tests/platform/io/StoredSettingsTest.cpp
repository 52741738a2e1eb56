/*
 * Checks that settings survive a restart, keep their kinds apart and cope with damaged or leftover
 * files. Values pass through a real file in the test's folder, which a second StoredSettings or a
 * new Application then reads.
 */
#include "platform/device/Phone.h"
#include "platform/io/settings/StoredSettings.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using StoredSettingsTest = AppTest;

TEST_F(StoredSettingsTest, SavedValuesAreOnDiskAtOnceAndTheRestWhenTheAppEnds) {
  // Comes before the first use of the app-wide settings, whose file lies in this folder.
  AppWide<Phone>().persistentDataPath = Folder();
  auto& settings = AppWide<StoredSettings>();
  settings.SetInt("count", -7);
  settings.SetFloat("volume", 0.25F);
  settings.SetText("name", "天空 🎈 \"quoted\"");
  settings.SetText("gone", "x");
  settings.Delete("gone");
  settings.Save();
  settings.SetInt("unsaved", 1);
  // What a crash would leave.
  EXPECT_FALSE(StoredSettings(Folder() / StoredSettings::kFileName).Has("unsaved"));
  Quit();

  // Has to stay alive to the end of the test, as the AppWide calls below need a running
  // application.
  const Application restarted;
  AppWide<Phone>().persistentDataPath = Folder();
  const auto& reloaded = AppWide<StoredSettings>();
  EXPECT_EQ(reloaded.GetInt("count"), -7);
  // An exact comparison works because 0.25 has an exact binary form.
  EXPECT_EQ(reloaded.GetFloat("volume"), 0.25F);
  EXPECT_EQ(reloaded.GetText("name"), "天空 🎈 \"quoted\"");
  EXPECT_FALSE(reloaded.Has("gone"));
  EXPECT_EQ(reloaded.GetInt("unsaved"), 1);
  EXPECT_FALSE(reloaded.HasUnsavedChanges());
}

TEST_F(StoredSettingsTest, AValueOfAnotherKindReadsAsMissing) {
  StoredSettings settings(Folder() / "settings.json");
  settings.SetText("k", "5");
  EXPECT_TRUE(settings.Has("k"));
  EXPECT_EQ(settings.GetInt("k"), std::nullopt);
  EXPECT_EQ(settings.GetFloat("k"), std::nullopt);
  // Replaces the text under the same key, so a key holds one kind at a time.
  settings.SetInt("k", 5);
  EXPECT_EQ(settings.GetInt("k"), 5);
  EXPECT_EQ(settings.GetText("k"), std::nullopt);
  settings.DeleteAll();
  EXPECT_FALSE(settings.Has("k"));
}

TEST_F(StoredSettingsTest, ABrokenFileIsReportedAndLeftAlone) {
  // Valid JSON, but the value has no known kind.
  const auto file = WriteFile("settings.json", R"({"k": {"colour": 1}})");
  const StoredSettings settings(file);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("settings.json")));
  EXPECT_FALSE(settings.Has("k"));
}

TEST_F(StoredSettingsTest, WhatAKilledSaveLeftBesideTheFileGoesAtTheNextLoad) {
  const auto file = WriteFile("settings.json", R"({"k": {"int": 1}})");
  // Shaped like a half-written temporary file: the real name, a dot and six characters. Loading
  // removes it and still reads the real file.
  const auto leftover = WriteFile("settings.json.Zq81Lm", R"({"k": {"int")");
  EXPECT_EQ(StoredSettings(file).GetInt("k"), 1);
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

}  // namespace
}  // namespace miravo
