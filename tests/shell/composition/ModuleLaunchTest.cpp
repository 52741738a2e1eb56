/*
 * Starts the module from the resources it ships with, and checks the shipped texts against what
 * the start-up needs. The first test runs the real launch for two frames and looks at the scene,
 * the project's bindings and the trackers. The other two read files from the source folder without
 * launching, so they catch a stale copy or a missing translation.
 */
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ar/camera/CameraRigInstance.h"
#include "content/localisation/LocalizationModel.h"
#include "content/resources/UiComponent.h"
#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "platform/inject/Scopes.h"
#include "platform/tracking/session/TrackingSession.h"
#include "shell/composition/ModuleLaunch.h"
#include "shell/startup/BlankBgController.h"
#include "shell/startup/PureGameStarter.h"
#include "shell/startup/UserGlobalSetting.h"
#include "support/AppTest.h"
#include "ui/download/DefaultAppKey.h"

namespace miravo {
namespace {

class ModuleLaunchTest : public AppTest {
 protected:
  // Binary mode leaves line ends as they are, so two files are compared byte for byte. A file that
  // cannot be opened gives an empty string, not an error.
  static std::string ReadSourceFile(const std::filesystem::path& path) {
    std::ifstream stream(SourceFolder() / path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return std::move(text).str();
  }
};

TEST_F(ModuleLaunchTest, TheShippedResourcesStartTheModuleInTheClientStartScene) {
  ModuleLaunch::Start();
  RunFrames(2);

  EXPECT_EQ(AppWide<SceneManager>().Current().name, "ClientStart");
  EXPECT_EQ(AppWide<SceneManager>().Current().buildIndex, 0);
  // The scene's own receiver, which holds the blank background, and not one made on demand.
  const auto receiver = NativeMessageReceiver::instance();
  EXPECT_EQ(receiver->Owner().Name(), "NativeMessageReceiver");
  // An assertion that ends the test, because the next line goes through the pointer; the one on
  // the UI roots below does the same.
  ASSERT_TRUE(receiver->BackgroundController);
  EXPECT_TRUE(receiver->BackgroundController->Owner().IsActiveInHierarchy());
  EXPECT_TRUE(AppWide<SceneManager>().FindComponent<PureGameStarter>());

  const auto& project = AppWide<Scopes>().Project();
  const auto roots = project->TryResolve<UiComponent>();
  ASSERT_TRUE(roots);
  EXPECT_TRUE(roots->PanelRoot && roots->ToastRoot && roots->LoadingRoot && roots->_homeButton);
  EXPECT_TRUE(project->TryResolve<UserGlobalSettingProvider>());
  EXPECT_TRUE(CameraRigInstance::instance()->UICamera);
  for (const TargetKind kind :
       {TargetKind::Model, TargetKind::Area, TargetKind::Image, TargetKind::Multi}) {
    EXPECT_TRUE(AppWide<TrackingSession>().HasTracker(kind)) << EnumName(kind);
  }
}

TEST_F(ModuleLaunchTest, TheBuiltInBookshelfIsTheSampleParks) {
  EXPECT_EQ(ReadSourceFile("resources/JsonData/bookShelf.json"),
            ReadSourceFile("sample/park/bookShelf.json"))
      << "copy sample/park/bookShelf.json to resources/JsonData/";
}

TEST_F(ModuleLaunchTest, EveryBuiltInTextOfTheStartUpIsThereInEveryLanguage) {
  // What the start-up views show before a storybook's texts arrive, and what built-in templates
  // name.
  std::set<std::string> keys = {
      std::string(DefaultAppKey::Init),
      std::string(DefaultAppKey::GettingDataFromNative),
      std::string(DefaultAppKey::NetworkErrorTitle),
      std::string(DefaultAppKey::NetworkErrorContent),
      std::string(DefaultAppKey::HttpErrorTitle),
      std::string(DefaultAppKey::HttpErrorContent),
  };
  // Takes values of capitals and underscores only: "key": "SOME_TITLE" gives SOME_TITLE, while a
  // value with a small letter or a digit is passed over.
  const std::regex named(R"re("key"\s*:\s*"([A-Z_]+)")re");
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(SourceFolder() / "resources")) {
    if (entry.path().extension() != ".prefab") continue;
    const std::string text = ReadSourceFile(entry.path());
    // The iterator points into the text, which therefore has to be a variable that outlives the
    // loop. A default-made iterator marks the end.
    for (std::sregex_iterator match(text.begin(), text.end(), named), end; match != end; ++match) {
      keys.insert((*match)[1]);
    }
  }

  for (const char* language : {"enUS", "zhHK", "zhCN", "ja", "ko"}) {
    const auto model = FromJson<LocalizationModel>(
        ReadSourceFile(Format("resources/Localization/{0}.json", language)));
    std::set<std::string> given;
    for (const auto& [key, value] : model.TextLocalization) {
      // An empty translation counts as missing, as it would show the player a blank.
      if (!value.empty()) given.insert(key);
    }
    for (const std::string& key : keys) EXPECT_TRUE(given.contains(key)) << language << ": " << key;
  }
}

}  // namespace
}  // namespace miravo
