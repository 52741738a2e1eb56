/*
 * Runs the storage-backed loader and the local-file loader against small files in the test's own
 * folder, checking when a model arrives, which instance it is and how each failure shows. The
 * fixture points the phone's paths into that folder, fills the schema's type map, and shares one
 * storage and one signal bus with the loaders it makes. Requests stay pending until the ready
 * signal fires on that bus, so each test initializes a loader and fires the signal before it
 * awaits a model.
 */
#include "content/config/ArConfigModels.h"
#include "content/config/ConfigLoader.h"
#include "platform/device/Phone.h"
#include "platform/io/files/KeyPath.h"
#include "shell/storage/PersistentDataPathDataStorage.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

struct CatalogueItem {
  std::string Url;
};

// The version and world must match the ones MakeLoader passes by default, because the loader
// builds its key from them. Otherwise Store would write where the loader doesn't look.
constexpr std::string_view kTable = "8.17.0/Harbour/Table/";

class ConfigLoaderTest : public AppTest {
 protected:
  ConfigLoaderTest() {
    // Both paths are set before the storage is made, so it can't pick up earlier ones, whenever it
    // reads them.
    AppWide<Phone>().persistentDataPath = Folder() / "files";
    AppWide<Phone>().dataPath = Folder() / "data";
    _storage = Make<PersistentDataPathDataStorage>();
    ConfigSchema::SetUpTypeMap(std::vector<CatalogueItem>{{"/Config/appGeneralSetting.json"},
                                                          {"/Config/lensViewSetting"},
                                                          {"/Config/sunCondition.json"}});
  }

  static Ref<StoryBookConfig> World(std::string_view name) {
    // Doubled braces are Format's escape for literal ones: "Harbour" gives {"ArWorldName":
    // "Harbour"}.
    return Make<StoryBookConfig>(
        FromJson<StoryBookConfig>(Format(R"({{"ArWorldName": "{0}"}})", name)));
  }

  Ref<ConfigLoader> MakeLoader(std::string_view world = "Harbour") {
    auto loader = Make<ConfigLoader>(_storage, World(world), Make<AppVersionModel>("8.17.0"), _bus);
    loader->Initialize();
    return loader;
  }

  void Store(std::string_view file, std::string_view json) {
    Await(_storage->SaveString(std::string(kTable) + std::string(file), std::string(json)));
  }

  Ref<IStorage> _storage;
  Ref<PatchUpdateSignalBus> _bus = Make<PatchUpdateSignalBus>();
};

TEST_F(ConfigLoaderTest, WaitsForTheReadySignalAndThenParsesEachTypeOnce) {
  Store("appGeneralSetting.json", R"({"albumname": "Harbour", "RequireCameraPermission": false})");
  const auto loader = MakeLoader();
  const auto first = loader->GetAsync<AppGeneralSettingModel>();
  const auto second = loader->GetAsync<AppGeneralSettingModel>();
  RunFrames(3);
  EXPECT_FALSE(first.IsDone());

  _bus->FireOnConfigReadySignal();
  // Firing the signal only releases the requests. They finish in a later frame, not inside the
  // call.
  EXPECT_FALSE(first.IsDone());
  const auto general = Await(first);
  EXPECT_EQ(general->AlbumName, "Harbour");
  EXPECT_FALSE(general->RequireCameraPermission);
  EXPECT_TRUE(general->RequireLocationPermission);
  // This compares pointers: both requests made before the signal get the same model, so one parse
  // served them.
  EXPECT_EQ(Await(second), general);

  // Even from the cache, the model comes no sooner than the next frame.
  Store("appGeneralSetting.json", "{}");
  const auto cached = loader->GetAsync<AppGeneralSettingModel>();
  EXPECT_FALSE(cached.IsDone());
  // The stored file is now {}, which has no album name, so getting the same pointer shows that it
  // wasn't read again.
  EXPECT_EQ(Await(cached), general);
  loader->Dispose();
}

TEST_F(ConfigLoaderTest, FailsForATypeWithoutAFileAMissingFileOrOneThatDoesNotParse) {
  const auto loader = MakeLoader();
  _bus->FireOnConfigReadySignal();
  // The true argument quiets a missing file, but not a type that the catalogue gave no file for.
  EXPECT_THAT([&] { Await(loader->GetAsync<ErrorMessageMapping>(true)); },
              ThrowsMessage<InvalidDataError>(HasSubstr("[ErrorMessageMapping] is not exist")));
  EXPECT_THAT(
      [&] { Await(loader->GetAsync<SunConditionConfig>()); },
      ThrowsMessage<InvalidDataError>(
          "Failed to load <SunConditionConfig> from 8.17.0/Harbour/Table/sunCondition.json."));

  // Quietly, a missing file is none, and the next call looks again.
  EXPECT_EQ(Await(loader->GetAsync<LensViewSettingDataModel>(true)), nullptr);
  // The catalogue entry for this type has no extension, yet the file is found under its name with
  // .json added.
  Store("lensViewSetting.json", R"({"LensOrientation": "landscape"})");
  EXPECT_EQ(Await(loader->GetAsync<LensViewSettingDataModel>(true))->LensOrientation,
            LensOrientationType::Landscape);

  // A file that holds no model is no better than a missing one.
  Store("sunCondition.json", "null");
  EXPECT_THROW(Await(loader->GetAsync<SunConditionConfig>()), InvalidDataError);
  EXPECT_EQ(Await(loader->GetAsync<SunConditionConfig>(true)), nullptr);

  Store("sunCondition.json", R"({"Offset": )");
  // Broken JSON throws even on a quiet call, so a damaged file isn't taken for an absent one.
  EXPECT_THROW(Await(loader->GetAsync<SunConditionConfig>(true)), JsonError);
  loader->Dispose();
}

TEST_F(ConfigLoaderTest, AWorldNameThatLeavesItsFolderFails) {
  const auto loader = MakeLoader("../x");
  _bus->FireOnConfigReadySignal();
  // The world name becomes a folder in the key, and "../x" would climb out of the version's
  // folder. The quiet flag doesn't hide this either.
  EXPECT_THAT([&] { Await(loader->GetAsync<AppGeneralSettingModel>(true)); },
              ThrowsMessage<KeyOutsideRootError>(HasSubstr("world name '../x'")));
  loader->Dispose();
}

TEST_F(ConfigLoaderTest, TheLocalLoaderReadsTheProjectsFilesEachTime) {
  auto loader = Make<LocalConfigLoader>(World("Harbour"), Language::ja, _bus);
  loader->Initialize();
  _bus->FireOnConfigReadySignal();
  const std::string data = "data/GameConfig/Harbour/";
  WriteFile(data + "Localization/ja.json", R"({"TextLocalization": [{"Key": "A", "Value": "B"}]})");
  WriteFile(data + "Config/appGeneralSetting.json", R"({"AlbumName": "One"})");

  // The localization model comes from Localization/ and is picked by the loader's language, here
  // ja.json. The other models come from Config/.
  EXPECT_EQ(Await(loader->GetAsync<LocalizationModel>())->TextLocalization.at(0).Value, "B");
  const auto first = Await(loader->GetAsync<AppGeneralSettingModel>());
  WriteFile(data + "Config/appGeneralSetting.json", R"({"AlbumName": "Two"})");
  EXPECT_EQ(Await(loader->GetAsync<AppGeneralSettingModel>())->AlbumName, "Two");
  EXPECT_EQ(first->AlbumName, "One");

  EXPECT_EQ(Await(loader->GetAsync<LensViewSettingDataModel>(true)), nullptr);
  // A missing file raises FileNotFoundError here, where the storage-backed loader raises
  // InvalidDataError.
  EXPECT_THROW(Await(loader->GetAsync<LensViewSettingDataModel>()), FileNotFoundError);
  // Unlike the storage-backed loader, a quiet call for a type without a file gives null instead of
  // throwing.
  EXPECT_EQ(Await(loader->GetAsync<ErrorMessageMapping>(true)), nullptr);
  loader->Dispose();
}

}  // namespace
}  // namespace miravo
