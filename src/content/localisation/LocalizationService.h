#pragma once

#include <map>

#include "content/bundles/AppVersionModel.h"
#include "content/config/StoryBookConfig.h"
#include "content/localisation/ILocalizationService.h"
#include "content/localisation/Language.h"
#include "content/localisation/LocalizationModel.h"
#include "shell/storage/IStorage.h"

namespace miravo {

/// The storybook's texts in the run's language. It starts with the built-in file at the
/// storybook's `LocalizationPath` followed by the language's name, and takes the downloaded one,
/// below `StoragePathPrefix`, when asked to reload. Each load replaces both tables whole; a missing
/// file empties them, and one that does not parse leaves them as they were and reaches the caller.
class LocalizationService : public Service<ILocalizationService, IInitializable> {
 public:
  LocalizationService(Language applicationLanguage, Ref<IStorage> storage,
                      Ref<AppVersionModel> appVersionModel, Ref<IStoryBookConfig> storyBookConfig);

  std::string GetText(std::string_view key) const override;
  std::string GetUrl(std::string_view key) const override;
  void LoadModel() override;

  /// Loads the built-in tables.
  void Initialize() override;

  /// The version, "/", the world's name and "/Table/".
  std::string StoragePathPrefix() const;

 private:
  using Table = std::map<std::string, std::string, std::less<>>;

  void LoadFallbackModel();
  LocalizationModel GetLocalizationModel(Language language) const;
  LocalizationModel GetFallbackLocalizationModel(Language language) const;
  void SetUpDictionary(const LocalizationModel& model);

  Language _applicationLanguage;
  Ref<IStorage> _storage;
  Ref<AppVersionModel> _appVersionModel;
  Ref<IStoryBookConfig> _storyBookConfig;
  Table _textDict;
  Table _linkDict;
};

}  // namespace miravo
