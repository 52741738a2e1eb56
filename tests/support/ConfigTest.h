#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/config/ConfigLoader.h"
#include "platform/device/Phone.h"
#include "shell/storage/PersistentDataPathDataStorage.h"
#include "support/AppTest.h"

namespace miravo {

/// A test that reads a storybook's configuration files through the real loader: `Store` them,
/// take the loader, and `MakeReady` when the update would have put them in place.
class ConfigTest : public AppTest {
 protected:
  ConfigTest() {
    AppWide<Phone>().persistentDataPath = Folder() / "files";
    AppWide<Phone>().dataPath = Folder() / "data";
    std::filesystem::create_directories(AppWide<Phone>().persistentDataPath);
    _storage = Make<PersistentDataPathDataStorage>();
  }

  /// A file of the "Park" storybook's configuration, such as "sunCondition.json".
  void Store(const std::string& file, std::string_view json) {
    Await(_storage->SaveString("8.17.0/Park/Table/" + file, std::string(json)));
    _files.push_back({"/Config/" + file});
  }

  /// Knows the files stored so far.
  Ref<ConfigLoader> MakeLoader() {
    ConfigSchema::SetUpTypeMap(_files);
    const auto world =
        Make<StoryBookConfig>(FromJson<StoryBookConfig>(R"({"ArWorldName": "Park"})"));
    const auto loader = Make<ConfigLoader>(_storage, world, Make<AppVersionModel>("8.17.0"), _bus);
    loader->Initialize();
    return loader;
  }

  void MakeReady() { _bus->FireOnConfigReadySignal(); }

 private:
  struct CatalogueItem {
    std::string Url;
  };

  Ref<IStorage> _storage;
  Ref<PatchUpdateSignalBus> _bus = Make<PatchUpdateSignalBus>();
  std::vector<CatalogueItem> _files;
};

}  // namespace miravo
