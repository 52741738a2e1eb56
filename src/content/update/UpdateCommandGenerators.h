#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/bundles/IDependentStorybooksProvider.h"
#include "content/update/InitResponse.h"
#include "content/update/UpdateCommands.h"
#include "shell/startup/UserGlobalSetting.h"

namespace miravo {

// Turn the content server's catalogues into update commands for the files that are missing on the
// device or differ from the catalogue. Singletons of the storybook scene. A catalogue that cannot
// be had or read is an error for the caller.

/// The locale file of the app language.
class LocaleUpdateCommandGenerator : public Service<> {
 public:
  LocaleUpdateCommandGenerator(Ref<IHttpClient> httpClient, Ref<AppVersionModel> appVersionModel,
                               Ref<IStoryBookConfig> storyBookConfig,
                               Ref<ILocalizationService> localizationService,
                               Ref<PatchUpdateSignalBus> signalBus, Ref<IStorage> storage);

  /// One `LocaleDownloadCommand`, also when nothing changed. A catalogue that cannot be fetched
  /// counts as empty.
  Task<UpdateCommandQueue> GenerateLocaleCommand(std::string catalogueUrl, Language language);

  /// The version, "/", the world's name and "/Table/".
  std::string LocaleStoragePathPrefix() const;

 private:
  Task<HashResponse> GetLocaleCatalog(std::string catalogueUrl);
  /// The entries of the language, at their full address. Throws `FormatError` for a file named
  /// after no language.
  static std::vector<HashableItem> FetchLocaleCatalog(const HashResponse& catalogue,
                                                      const std::string& catalogueUrl,
                                                      Language language);
  /// The items whose stored file is missing or differs.
  Task<std::vector<HashableItem>> GenerateCommand(std::vector<HashableItem> items);

  Ref<IHttpClient> _httpClient;
  Ref<AppVersionModel> _appVersionModel;
  Ref<IStoryBookConfig> _storyBookConfig;
  Ref<ILocalizationService> _localizationService;
  Ref<PatchUpdateSignalBus> _signalBus;
  Ref<IStorage> _storage;
};

/// The configuration files.
class ConfigUpdateCommandGenerator : public Service<> {
 public:
  ConfigUpdateCommandGenerator(Ref<IHttpClient> httpClient, Ref<AppVersionModel> appVersionModel,
                               Ref<IStorage> storage, Ref<IStoryBookConfig> storyBookConfig,
                               Ref<PatchUpdateSignalBus> signalBus);

  /// One `ConfigDownloadCommand`, also when nothing changed. Every file of the catalogue, changed
  /// or not, is bound to its model type first.
  Task<UpdateCommandQueue> GenerateConfigUpdateCommands(std::string catalogueUrl);

 private:
  Task<ConfigHashResponse> GetConfigHash(std::string catalogueUrl);
  /// Every entry at its full address.
  static std::vector<HashableItem> FetchConfigCatalog(const ConfigHashResponse& catalogue,
                                                      const std::string& catalogueUrl);
  /// The items whose stored file is missing or differs.
  Task<std::vector<HashableItem>> GenerateCommand(std::vector<HashableItem> items);

  Ref<IHttpClient> _httpClient;
  Ref<AppVersionModel> _appVersionModel;
  Ref<IStorage> _storage;
  Ref<IStoryBookConfig> _storyBookConfig;
  Ref<PatchUpdateSignalBus> _signalBus;
};

/// The bundles of the storybook and of those it depends on, each storybook's from its own
/// catalogue into its own download folder. The catalogues are fetched once per scene, and kept
/// only when all of them arrived.
class AssetBundleUpdateCommandGenerator : public Service<> {
 public:
  static constexpr size_t AssetBundleBatchSize = 12;

  AssetBundleUpdateCommandGenerator(Ref<IHttpClient> httpClient,
                                    Ref<UserGlobalSetting> userGlobalSetting,
                                    Ref<PatchUpdateSignalBus> signalBus,
                                    Ref<IDependentStorybooksProvider> storybookProvider,
                                    Ref<AppVersionModel> appVersionModel);

  /// Per storybook, the batches of its changed bundles and one validation command. The
  /// pre-download step begins an update: its progress starts again from 0.
  Task<UpdateCommandQueue> GenerateAssetBundleCommand(InitResponse initResponse,
                                                      AssetDownloadTriggerEvent triggerEvent);

  /// Raises the bytes downloaded so far in this update.
  void OnDownloadProgress(AssetBundleDownloader& downloader, float fraction);

  static std::string GetAssetBundleLoadPath(const std::string& storybook);

 private:
  using Catalogue = std::pair<std::string, std::vector<AssetBundleHashableItem>>;

  /// The catalogue's `TriggerEvent` text of the step: none for the main one.
  static std::optional<std::string> _eventToString(AssetDownloadTriggerEvent triggerEvent);

  Task<> FetchAssetHash(InitResponse initResponse);
  Task<UpdateCommandQueue> GenerateCommand(AssetDownloadTriggerEvent triggerEvent);
  /// The entries of the step that the folder lacks or holds otherwise, the last of each name.
  Task<std::vector<AssetBundleHashableItem>> GetAssetBundlesToDownload(
      std::string storybook, AssetDownloadTriggerEvent triggerEvent,
      std::vector<AssetBundleHashableItem> items);
  /// Each storybook once, in the provider's order.
  std::vector<std::string> Storybooks() const;

  Ref<IHttpClient> _httpClient;
  Ref<UserGlobalSetting> _userGlobalSetting;
  Ref<PatchUpdateSignalBus> _signalBus;
  Ref<IDependentStorybooksProvider> _storybookProvider;
  Ref<AppVersionModel> _appVersionModel;

  std::vector<Catalogue> _assetHashableItems;
  std::vector<std::pair<Ref<AssetBundleDownloader>, float>> _progressMap;
};

}  // namespace miravo
