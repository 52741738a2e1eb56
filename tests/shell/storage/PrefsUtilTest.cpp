/*
 * Checks the typed values of PrefsUtil, their defaults, and when they reach the disk. The fixture
 * points the phone's data path at the test's folder before the first PrefsUtil call, so the
 * settings file lands there. The last test ends the application and starts others on the same
 * folder, to see what outlives a restart.
 */
#include "platform/device/Phone.h"
#include "platform/io/settings/StoredSettings.h"
#include "shell/storage/PrefsUtil.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

class PrefsUtilTest : public AppTest {
 protected:
  PrefsUtilTest() { AppWide<Phone>().persistentDataPath = Folder(); }
};

TEST_F(PrefsUtilTest, ABooleanIsTheIntegerOneOrZero) {
  PrefsUtil::SetBool("on", true, false);
  PrefsUtil::SetBool("off", false, false);
  EXPECT_EQ(PrefsUtil::GetInt("on"), PrefsUtil::StorageTrue);
  EXPECT_EQ(PrefsUtil::GetInt("off"), PrefsUtil::StorageFalse);

  struct Case {
    const char* key;
    bool plain;
    bool withDefaultTrue;
  };
  PrefsUtil::SetInt("two", 2, false);
  PrefsUtil::SetInt("minus", -1, false);
  PrefsUtil::SetString("text", "1", false);
  // Only 1 reads as true, and the default counts only for a missing key: "two" holds 2 and gives
  // false even when the default is true, as does the text "1".
  for (const auto [key, plain, withDefaultTrue] :
       {Case{"on", true, true}, Case{"off", false, false}, Case{"two", false, false},
        Case{"minus", false, false}, Case{"text", false, false}, Case{"missing", false, true}}) {
    EXPECT_EQ(PrefsUtil::GetBool(key), plain) << key;
    EXPECT_EQ(PrefsUtil::GetBool(key, true), withDefaultTrue) << key;
  }
}

TEST_F(PrefsUtilTest, MissingKeysGiveTheDefaults) {
  EXPECT_EQ(PrefsUtil::GetString("missing"), "");
  EXPECT_EQ(PrefsUtil::GetString("missing", "false"), "false");
  EXPECT_EQ(PrefsUtil::GetInt("missing", 4), 4);
  EXPECT_EQ(PrefsUtil::GetFloat("missing"), 0);
  PrefsUtil::SetFloat("volume", 0.5F, false);
  EXPECT_EQ(PrefsUtil::GetFloat("volume", 1), 0.5F);
  // The key exists but holds a float, so the result is 0 and not the default 4.
  EXPECT_EQ(PrefsUtil::GetInt("volume", 4), 0);
  PrefsUtil::DeleteKey("volume");
  EXPECT_FALSE(PrefsUtil::HasKey("volume"));
}

TEST_F(PrefsUtilTest, WhatIsSavedAtOnceIsOnDiskAndTheRestWhenTheAppEnds) {
  PrefsUtil::SetString("MIRAVO_BaiduMapPermission", "true", true);
  PrefsUtil::SetBool("later", true, false);
  // A second StoredSettings on the same file shows what is on disk, apart from what PrefsUtil
  // still holds in memory.
  const StoredSettings onDisk(Folder() / StoredSettings::kFileName);
  EXPECT_EQ(onDisk.GetText("MIRAVO_BaiduMapPermission"), "true");
  EXPECT_FALSE(onDisk.Has("later"));
  Quit();
  {
    // The block ends this application before the next one starts, and each new one has to be given
    // the data path again.
    const Application restarted;
    AppWide<Phone>().persistentDataPath = Folder();
    EXPECT_EQ(PrefsUtil::GetString("MIRAVO_BaiduMapPermission", "false"), "true");
    EXPECT_TRUE(PrefsUtil::GetBool("later"));
    PrefsUtil::DeleteAll();
    PrefsUtil::Save();
  }
  const Application again;
  AppWide<Phone>().persistentDataPath = Folder();
  EXPECT_FALSE(PrefsUtil::HasKey("MIRAVO_BaiduMapPermission"));
}

}  // namespace
}  // namespace miravo
