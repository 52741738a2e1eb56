#pragma once

#include <map>

#include "content/bundles/AppVersionModel.h"
#include "content/config/IConfigLoader.h"
#include "content/config/StoryBookConfig.h"
#include "content/localisation/Language.h"
#include "content/update/PatchUpdateSignalBus.h"

namespace miravo {

/// What both loaders share: the configuration is ready once the patch update has signalled it, and
/// stays ready for the loader's life.
class ConfigReadiness : public Service<IConfigLoader, IInitializable, IDisposable> {
 public:
  explicit ConfigReadiness(Ref<PatchUpdateSignalBus> patchUpdateSignalBus);

  /// Listens for the signal.
  void Initialize() override;
  void Dispose() override;

 protected:
  /// Tests once a frame, in the update step, and at least once.
  Task<> WaitUntilReady();

 private:
  Task<> OnConfigReady();

  Ref<PatchUpdateSignalBus> _patchUpdateSignalBus;
  bool _isConfigReady = false;
};

/// Reads the downloaded files of the storybook, below `StoragePathPrefix`, and keeps each model
/// for every later caller of its type.
class ConfigLoader : public ConfigReadiness {
 public:
  ConfigLoader(Ref<IStorage> storage, Ref<IStoryBookConfig> storyBookConfig,
               Ref<AppVersionModel> appVersionModel,
               Ref<PatchUpdateSignalBus> patchUpdateSignalBus);

  /// The version, "/", the world's name and "/Table/".
  std::string StoragePathPrefix() const;

 protected:
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool silent) override;

 private:
  Ref<IStorage> _storage;
  Ref<IStoryBookConfig> _storyBookConfig;
  Ref<AppVersionModel> _appVersionModel;
  std::map<std::type_index, Ref<Object>> _dataModelDict;
};

/// Reads the configuration that the project keeps in its data folder, below "GameConfig" and the
/// world's name, every time it is asked. For runs in the authoring tools.
class LocalConfigLoader : public ConfigReadiness {
 public:
  LocalConfigLoader(Ref<IStoryBookConfig> storyBookConfig, Language applicationLanguage,
                    Ref<PatchUpdateSignalBus> patchUpdateSignalBus);

 protected:
  /// With `silent`, any failure gives null.
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool silent) override;

 private:
  Ref<IStoryBookConfig> _storyBookConfig;
  Language _applicationLanguage;
};

}  // namespace miravo
