#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/bundles/AppVersionModel.h"
#include "content/bundles/AssetBundleDownloader.h"
#include "content/bundles/IAssetBundleManager.h"
#include "content/config/StoryBookConfig.h"
#include "content/localisation/ILocalizationService.h"
#include "content/update/Catalogues.h"
#include "content/update/IUpdateCommand.h"
#include "content/update/PatchUpdateSignalBus.h"
#include "hostbridge/web/IHttpClient.h"
#include "platform/core/tasks/Callback.h"
#include "shell/storage/IStorage.h"

namespace miravo {

// The steps of the patch update. Each runs on the main thread, once, and takes its digests on the
// workers. Files are replaced only by whole, verified ones.

/// Downloads up to twelve bundles, one after another. The first that fails ends the batch.
class BatchDownloadCommand : public Object, public IUpdateCommand {
 public:
  BatchDownloadCommand(std::vector<Ref<AssetBundleDownloader>> downloaders,
                       Ref<PatchUpdateSignalBus> signalBus);

  /// The bytes of the batch.
  int64_t Workload() override;
  Task<> AsyncExecute() override;
  void Abort() override;

 private:
  std::vector<Ref<AssetBundleDownloader>> _downloaders;
  Ref<PatchUpdateSignalBus> _signalBus;
};

/// Checks the downloaded bundles of one storybook and one step, each against the catalogue entry
/// it was downloaded for, and moves those that pass from the folder where they arrived into the
/// download folder, under their `Name`. One that fails is removed; the bundle it was to replace
/// stays.
class ValidateBundleDownloadCommand : public Object, public IUpdateCommand {
 public:
  struct Download {
    Ref<AssetBundleDownloader> downloader;
    AssetBundleHashableItem entry;
  };

  ValidateBundleDownloadCommand(std::vector<Download> downloads, std::string folder);

  int64_t Workload() override { return 1; }
  Task<> AsyncExecute() override;
  void Abort() override {}

 private:
  std::vector<Download> _downloads;
  std::string _folder;
};

/// Downloads the changed configuration files, then says that the configuration is ready.
class ConfigDownloadCommand : public Object, public IUpdateCommand {
 public:
  ConfigDownloadCommand(std::vector<HashableItem> items, Ref<IHttpClient> httpClient,
                        Ref<IStoryBookConfig> storyBookConfig, Ref<AppVersionModel> appVersionModel,
                        Ref<IStorage> storage, Ref<PatchUpdateSignalBus> signalBus);

  /// The number of files.
  int64_t Workload() override { return static_cast<int64_t>(_items.size()); }
  Task<> AsyncExecute() override;
  void Abort() override;

 private:
  std::vector<HashableItem> _items;
  Ref<IHttpClient> _httpClient;
  Ref<IStoryBookConfig> _storyBookConfig;
  Ref<AppVersionModel> _appVersionModel;
  Ref<IStorage> _storage;
  Ref<PatchUpdateSignalBus> _signalBus;
};

/// Downloads the changed locale file, then reloads the texts.
class LocaleDownloadCommand : public Object, public IUpdateCommand {
 public:
  LocaleDownloadCommand(std::vector<HashableItem> items,
                        Ref<ILocalizationService> localizationService, Ref<IHttpClient> httpClient,
                        Ref<AppVersionModel> appVersionModel, Ref<IStoryBookConfig> storyBookConfig,
                        Ref<IStorage> storage);

  int64_t Workload() override { return static_cast<int64_t>(_items.size()); }
  Task<> AsyncExecute() override;
  void Abort() override {}

 private:
  std::vector<HashableItem> _items;
  Ref<ILocalizationService> _localizationService;
  Ref<IHttpClient> _httpClient;
  Ref<AppVersionModel> _appVersionModel;
  Ref<IStoryBookConfig> _storyBookConfig;
  Ref<IStorage> _storage;
};

/// Creates a folder with its parents, unless it is there.
class CreateDirectoryCommand : public Object, public IUpdateCommand {
 public:
  explicit CreateDirectoryCommand(std::string path) : _path(std::move(path)) {}

  int64_t Workload() override { return 1; }
  Task<> AsyncExecute() override;
  void Abort() override {}

  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

/// Loads the bundle indexes of the pre-downloaded bundles, then calls `onEnd`.
class EndPreDownloadAssetBundleCommand : public Object, public IUpdateCommand {
 public:
  EndPreDownloadAssetBundleCommand(Ref<IAssetBundleManager> assetBundleManager,
                                   Callback<void()> onEnd);

  int64_t Workload() override { return 1; }
  Task<> AsyncExecute() override;
  void Abort() override {}

 private:
  Ref<IAssetBundleManager> _assetBundleManager;
  Callback<void()> _onEnd;
};

/// Fetches each file, and stores it in place of the old one only once its digest is the one
/// listed. Throws `InvalidDataError` for the first that is not, and keeps what was stored.
Task<> DownloadTableFiles(std::vector<HashableItem> items, Ref<IHttpClient> httpClient,
                          Ref<IStorage> storage, std::string prefix, bool logs);

}  // namespace miravo
