/*
 * Loads a storybook's configuration models behind one shared gate: no read starts until the patch
 * update signals that the configuration is ready. `Initialize` has to run for that signal to be
 * heard; without it, requests keep waiting. Past the gate, one loader reads through the storage
 * and caches by type, while the other reads a local file on a worker and parses it anew.
 */
#include "content/config/ConfigLoader.h"

#include "content/localisation/LocalizationModel.h"
#include "platform/core/loop/Waits.h"
#include "platform/core/loop/Workers.h"
#include "platform/device/Phone.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/io/files/KeyPath.h"

namespace miravo {

ConfigReadiness::ConfigReadiness(Ref<PatchUpdateSignalBus> patchUpdateSignalBus)
    : _patchUpdateSignalBus(std::move(patchUpdateSignalBus)) {}

void ConfigReadiness::Initialize() {
  _patchUpdateSignalBus->OnConfigReadySignal.Add(this, &ConfigReadiness::OnConfigReady);
}

// After this the flag can no longer turn true, so requests still waiting for the signal stay in
// their loop.
void ConfigReadiness::Dispose() {
  _patchUpdateSignalBus->OnConfigReadySignal.Remove(this, &ConfigReadiness::OnConfigReady);
}

Task<> ConfigReadiness::OnConfigReady() {
  _isConfigReady = true;
  co_return;
}

Task<> ConfigReadiness::WaitUntilReady() {
  // Yields before the first test, so even a request for a cached model does not finish at once.
  do {
    co_await Yield(Stage::Update);
  } while (!_isConfigReady);
}

ConfigLoader::ConfigLoader(Ref<IStorage> storage, Ref<IStoryBookConfig> storyBookConfig,
                           Ref<AppVersionModel> appVersionModel,
                           Ref<PatchUpdateSignalBus> patchUpdateSignalBus)
    : ConfigReadiness(std::move(patchUpdateSignalBus)),
      _storage(std::move(storage)),
      _storyBookConfig(std::move(storyBookConfig)),
      _appVersionModel(std::move(appVersionModel)) {}

std::string ConfigLoader::StoragePathPrefix() const {
  // Version "1.2" and world folder "W" give "1.2/W/Table/". A change of either moves later reads,
  // but models already cached stay, since their key is the type alone.
  return Format("{0}/{1}/Table/", _appVersionModel->Version, WorldFolderOf(*_storyBookConfig));
}

Task<Ref<Object>> ConfigLoader::GetModelAsync(const ConfigModelType* type, bool silent) {
  co_await WaitUntilReady();
  // Between here and the insertion nothing waits, so callers who waited together parse once.
  if (const auto cached = _dataModelDict.find(type->type); cached != _dataModelDict.end()) {
    co_return cached->second;
  }
  const std::string path = StoragePathPrefix() + ConfigSchema::GetFileNameByType(*type);
  // A missing file, and one that holds only null, give no model.
  Ref<Object> model = type->load(*_storage, path);
  // Failure is not cached, so the next request reads again. `silent` covers only a missing model;
  // an exception from the load itself still reaches the caller.
  if (!model) {
    if (silent) co_return nullptr;
    throw InvalidDataError(Format("Failed to load <{0}> from {1}.", type->name, path));
  }
  _dataModelDict.emplace(type->type, model);
  co_return model;
}

LocalConfigLoader::LocalConfigLoader(Ref<IStoryBookConfig> storyBookConfig,
                                     Language applicationLanguage,
                                     Ref<PatchUpdateSignalBus> patchUpdateSignalBus)
    : ConfigReadiness(std::move(patchUpdateSignalBus)),
      _storyBookConfig(std::move(storyBookConfig)),
      _applicationLanguage(applicationLanguage) {}

Task<Ref<Object>> LocalConfigLoader::GetModelAsync(const ConfigModelType* type, bool silent) {
  co_await WaitUntilReady();
  try {
    // Texts are chosen by language and not by schema: `Language::ja` gives "Localization/ja.json"
    // below the world folder.
    const bool isLocalisation = type->type == typeid(LocalizationModel);
    const std::string key = Format("{0}/{1}/{2}", WorldFolderOf(*_storyBookConfig),
                                   isLocalisation ? "Localization" : "Config",
                                   isLocalisation ? EnumName(_applicationLanguage) + ".json"
                                                  : ConfigSchema::GetFileNameByType(*type));
    const auto file = PathBelow(AppWide<Phone>().dataPath / "GameConfig", key);
    // The lambda holds its own copy of the path, so the worker uses nothing of this loader.
    const std::string text = co_await RunOnWorker([file] { return ReadWholeFile(file); });
    co_return type->parse(text, file.string());
  } catch (const std::exception&) {
    // Rethrows the original exception, whether the path, the read or the parse failed.
    if (!silent) throw;
  }
  co_return nullptr;
}

}  // namespace miravo
