/*
 * Checks how the build settings are read from Settings.json and how the phone and those settings
 * together decide what the rest of the app is told. In the editor the project switches come
 * through as written, while outside it two of them are overridden. The last test walks the
 * platform name and the runtime through several phones, each in an Application of its own.
 */
#include "platform/device/Phone.h"
#include "shell/settings/AppSymbols.h"
#include "shell/settings/PlatformRuntime.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using AppSymbolsTest = AppTest;

// Both project switches are the opposite of what applies outside the editor, so an override shows.
// Environment 2 reads as PRODUCTION, and the lower-case "debugsymbols" shows that names match in
// any case.
constexpr std::string_view kLocalConfigs = R"({
  "Environment": 2,
  "ProjectSymbols": {"LOAD_FROM_ASSET_BUNDLES": false, "LOAD_LOCAL_CONFIGS": true},
  "debugsymbols": {"MANUALLY_ENVIROMENT_SETTING": true}
})";

TEST_F(AppSymbolsTest, TheShippedSettingsAreADevelopmentBuildWithEverySwitchOff) {
  AppWide<Phone>().isEditor = true;
  const auto settings = AppSymbols::LoadSettings();
  EXPECT_EQ(settings.Environment, EnvironmentEnum::DEVELOPMENT);
  // Comparing the JSON text covers all the stored switches at once, including ones added later.
  EXPECT_EQ(ToJson(settings.ProjectSymbols), ToJson(ProjectSymbols{}));
  EXPECT_EQ(ToJson(settings.DebugSymbols), ToJson(DebugSymbols{}));
  EXPECT_EQ(AppSymbols::GetBundleId(), AppSymbols::kStagingBundleId);
  EXPECT_EQ(AppSymbols::GetEnvironmentInfo(),
            "Environment: DEVELOPMENT | Bundle ID: com.miravo.park.staging");
}

TEST_F(AppSymbolsTest, OutsideTheEditorBundlesAreLoadedAndLocalConfigsNot) {
  WriteFile("Settings.json", kLocalConfigs);
  AppWide<Phone>().isEditor = true;
  EXPECT_FALSE(AppSymbols::ProjectSymbols().LOAD_FROM_ASSET_BUNDLES);
  EXPECT_TRUE(AppSymbols::ProjectSymbols().LOAD_LOCAL_CONFIGS);

  AppWide<Phone>().isEditor = false;
  // The file is unchanged since the checks above; leaving the editor alone turns false into true
  // here and true into false on the next line.
  EXPECT_TRUE(AppSymbols::ProjectSymbols().LOAD_FROM_ASSET_BUNDLES);
  EXPECT_FALSE(AppSymbols::ProjectSymbols().LOAD_LOCAL_CONFIGS);
  EXPECT_TRUE(AppSymbols::DebugSymbols().MANUALLY_ENVIROMENT_SETTING);
  EXPECT_EQ(AppSymbols::Environment(), EnvironmentEnum::PRODUCTION);
  EXPECT_EQ(AppSymbols::GetBundleId(), AppSymbols::kProductionBundleId);
}

TEST_F(AppSymbolsTest, UnreadableSettingsAreLoggedAndThrown) {
  // The environment is given by name where a number is expected. The failure is logged and still
  // reaches the caller.
  WriteFile("Settings.json", R"({"Environment": "STAGING"})");
  EXPECT_THROW(AppSymbols::LoadSettings(), JsonError);
  EXPECT_THAT(TakeErrors(),
              ElementsAre(testing::StartsWith("[AppSymbols] Failed to load settings: ")));
}

TEST_F(AppSymbolsTest, TheRuntimeFollowsThePhoneAndTheBuild) {
  EXPECT_EQ(PlatformRuntime::Platform(), std::nullopt);
  EXPECT_EQ(PlatformRuntime::PlatformName(), "");
  EXPECT_EQ(PlatformRuntime::Runtime(), RuntimeEnum::Standalone);
  // Ends the fixture's own app, since each pass below starts another.
  Quit();

  struct Case {
    std::optional<PhonePlatform> phone;
    bool isEditor;
    bool exportsNative;
    std::string name;
    RuntimeEnum runtime;
  };
  // The third case exports native code and still gives Editor, so the editor is decided before the
  // export switch. Outside the editor that switch chooses between Embedded and Standalone.
  for (const auto& [phone, isEditor, exportsNative, name, runtime] :
       {Case{PhonePlatform::Android, false, true, "Android", RuntimeEnum::Embedded},
        Case{PhonePlatform::iOS, false, false, "iOS", RuntimeEnum::Standalone},
        Case{PhonePlatform::Android, true, true, "Android", RuntimeEnum::Editor}}) {
    // Lives for one pass, so the resources and the phone have to be set up again each time.
    const Application run;
    WriteFile("Settings.json", Format(R"({{"ProjectSymbols": {{"EXPORT_NATIVE": {0}}}}})",
                                      exportsNative ? "true" : "false"));
    SetResources(Make<FolderAssets>(Folder()));
    AppWide<Phone>().platform = phone;
    AppWide<Phone>().isEditor = isEditor;
    EXPECT_EQ(PlatformRuntime::PlatformName(), name);
    EXPECT_EQ(PlatformRuntime::Runtime(), runtime) << name;
  }
}

}  // namespace
}  // namespace miravo
