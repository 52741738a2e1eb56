#include "apps/content/ContentBuild.h"
#include "ar/state/SystemStateManager.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/localisation/ILocalizationService.h"
#include "content/update/PatchUpdateManager.h"
#include "hostbridge/web/WebHttpClient.h"
#include "platform/core/json/Json.h"
#include "platform/core/loop/AppWide.h"
#include "platform/device/Phone.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/io/server/FolderServer.h"
#include "shell/storage/PersistentDataPathDataStorage.h"
#include "support/AppTest.h"

namespace miravo::content {
namespace {

namespace fs = std::filesystem;

struct StoredTexts : Object, ILocalizationService {
  std::string GetText(std::string_view key) const override { return std::string(key); }
  std::string GetUrl(std::string_view key) const override { return std::string(key); }
  void LoadModel() override { ++loads; }
  // Counted so that the test can tell that the update loaded the texts once, not twice or never.
  int loads = 0;
};

struct Online : Object, IPhoneSystem {
  bool IsInternetReachable() const override { return true; }
  bool IsLocationServiceEnabled() const override { return false; }
  void OpenUrl(const std::string&) override {}
};

struct Storybooks : Object, IDependentStorybooksProvider {
  std::vector<std::string> GetDependentStorybooks() const override { return {"magic", "posters"}; }
};

using UpdateFromServedTreeTest = AppTest;

TEST_F(UpdateFromServedTreeTest, AModuleUpdateFromTheServedTreeCompletesAndLoadsItsAssets) {
  const fs::path out = Folder() / "out";
  BuildContent(SourceFolder() / "tests/apps/content/source", out, {},
               [](int, int, std::string_view) {});
  LoopbackServer server;
  ServeFolder(server, out);
  server.Start();

  Phone& phone = AppWide<Phone>();
  // The phone is shared app-wide, so it is set up before the objects that may read it are made.
  // Its folder lies apart from `out`, so the comparisons below are between two separate files.
  phone.persistentDataPath = Folder() / "phone";
  phone.platform = PhonePlatform::iOS;
  phone.system = Make<Online>();
  const auto setting = Make<UserGlobalSetting>();
  setting->ExternalCdnEndPoint = server.Url("");
  setting->Language = Language::enUS;

  const auto bus = Make<PatchUpdateSignalBus>();
  // "posters" is the world whose table is checked below; "magic" comes in only through Storybooks.
  const auto storybook =
      Make<StoryBookConfig>(FromJson<StoryBookConfig>(R"({"ArWorldName": "posters"})"));
  const auto version = Make<AppVersionModel>(std::string("8.17.0"));
  const Ref<IHttpClient> http = Make<WebHttpClient>();
  const Ref<IStorage> storage = Make<PersistentDataPathDataStorage>();
  const auto storybooks = Make<Storybooks>();
  const auto bundles = Make<AssetBundleManager>(storybooks);
  const auto texts = Make<StoredTexts>();
  const auto manager = Make<PatchUpdateManager>(
      bus, Make<AppInitLoader>(version, http), storybook, setting, bundles,
      Make<LocaleUpdateCommandGenerator>(http, version, storybook, texts, bus, storage),
      Make<AssetBundleUpdateCommandGenerator>(http, setting, bus, storybooks, version),
      Make<ConfigUpdateCommandGenerator>(http, version, storage, storybook, bus),
      Make<SystemStateManager>());

  const Task<bool> update = manager->TryStartUpdate();
  // The task advances only while the loop runs, and Get() needs it finished.
  RunInRealTimeUntil([&] { return update.IsDone(); });
  RunFrames(2);
  ASSERT_TRUE(update.Get());
  EXPECT_EQ(texts->loads, 1);

  const fs::path served = out / "8.17.0";
  // The path changes on the way: Localization/enUS.json on the server becomes Table/enUS.json on
  // the phone, with the same bytes.
  EXPECT_EQ(ReadWholeFile(phone.persistentDataPath / "8.17.0/posters/Table/enUS.json"),
            ReadWholeFile(served / "posters/Localization/enUS.json"));
  // Shows that a dependent storybook other than the current world is downloaded too.
  EXPECT_EQ(ReadWholeFile(phone.persistentDataPath / "Download/magic/Asset/intro_en.mp4"),
            "a short film");
  const Ref<BundleAssets> wall = Await(bundles->LoadAssetBundleCache("Posters/Wall.prefab"));
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->ReadFile(bundles->GetAssetName("Posters/Wall.prefab").value()),
            ReadWholeFile(SourceFolder() / "tests/apps/content/source/storybooks/posters/assets/"
                                           "Posters/Wall.prefab"));
  // The users of the connection are disposed of before the server stops.
  manager->Dispose();
  bundles->Dispose();
  server.Stop();
}

}  // namespace
}  // namespace miravo::content
