/*
 * Compares the content server's catalogues with the files on the device and wraps what is missing
 * or different in download commands. Locale and configuration files take the same path: fetch the
 * catalogue, build full addresses, compare digests with the stored table files, make one command.
 * Bundles are handled per storybook, from catalogues cached in the generator, and are filtered by
 * language and trigger before the comparison; their downloads are then split into batches followed
 * by a validation. The downloads themselves happen only when the commands are executed, but
 * generating the bundle commands already deletes leftovers of earlier downloads.
 */
#include "content/update/UpdateCommandGenerators.h"

#include <algorithm>
#include <map>

#include "content/config/ConfigSchema.h"
#include "content/update/ContentFiles.h"
#include "platform/core/base/Enums.h"
#include "platform/core/base/Format.h"
#include "platform/core/json/Json.h"
#include "platform/core/loop/Workers.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/io/files/KeyPath.h"
#include "shell/settings/PlatformRuntime.h"

namespace miravo {
namespace {

// Used for the locale and configuration catalogues; the bundle catalogue is parsed with the
// default manner.
const JsonOptions kExact{.manner = JsonManner::ExactFields};

/// The items whose stored file is missing or differs; the digests are taken side by side.
Task<std::vector<HashableItem>> ChangedTableFiles(std::vector<HashableItem> items,
                                                  Ref<IStorage> storage, std::string prefix) {
  std::vector<Task<bool>> current;
  for (const HashableItem& item : items) {
    // Only the file name of the address enters the key, not its folders. With the prefix
    // 1.2/World/Table/ an address ending in /text/en.json is compared with
    // 1.2/World/Table/en.json.
    const std::string key = prefix + ContentFileName(item.Url, "the file");
    current.push_back(IsCurrent(PathBelow(storage->GetStorageLocation(), key), item.Hash));
  }
  // The results come in the order of the tasks, which lets the loop below pair isCurrent[i] with
  // items[i].
  const std::vector<bool> isCurrent = co_await WhenAll(std::move(current));
  std::vector<HashableItem> changed;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!isCurrent[i]) changed.push_back(items[i]);
  }
  co_return changed;
}

std::string StorybookName(const IStoryBookConfig& config) {
  return config.ArWorldName().value_or("");
}

}  // namespace

LocaleUpdateCommandGenerator::LocaleUpdateCommandGenerator(
    Ref<IHttpClient> httpClient, Ref<AppVersionModel> appVersionModel,
    Ref<IStoryBookConfig> storyBookConfig, Ref<ILocalizationService> localizationService,
    Ref<PatchUpdateSignalBus> signalBus, Ref<IStorage> storage)
    : _httpClient(std::move(httpClient)),
      _appVersionModel(std::move(appVersionModel)),
      _storyBookConfig(std::move(storyBookConfig)),
      _localizationService(std::move(localizationService)),
      _signalBus(std::move(signalBus)),
      _storage(std::move(storage)) {}

Task<HashResponse> LocaleUpdateCommandGenerator::GetLocaleCatalog(std::string catalogueUrl) {
  const std::string url = catalogueUrl + "/" + std::string(AppConstants::LocaleHashJsonExt);
  const auto text = co_await _httpClient->Get(url);
  // A failed fetch yields a catalogue without items, so the locale step goes on with nothing to
  // download. Text that was fetched but holds no catalogue is an error instead.
  if (!text) co_return HashResponse{};
  auto catalogue = FromJson<std::optional<HashResponse>>(*text, {kExact.manner, url});
  if (!catalogue) throw InvalidDataError("The locale catalogue " + url + " is empty.");
  co_return std::move(*catalogue);
}

std::vector<HashableItem> LocaleUpdateCommandGenerator::FetchLocaleCatalog(
    const HashResponse& catalogue, const std::string& catalogueUrl, Language language) {
  std::vector<HashableItem> items;
  for (const HashableItem& entry : catalogue.Items) {
    CheckContentPath(entry.Url, "the locale file");
    const std::string name = ContentFileName(entry.Url, "the locale file");
    // Cuts the last extension: en.json gives en. A name without a dot stays whole, because rfind
    // then returns npos and substr takes everything.
    const std::string stem = name.substr(0, name.rfind('.'));
    const auto fileLanguage = ParseEnum<Language>(stem);
    // The name is parsed before the language is compared, so one file named after no language
    // fails the whole catalogue, even when the wanted language is present.
    if (!fileLanguage) {
      throw FormatError(Format("The locale file '{0}' is named after no language.", entry.Url));
    }
    // The entry's address is appended without a separator, so the slash between the two has to
    // come from the catalogue's own data.
    if (*fileLanguage == language) items.push_back({catalogueUrl + entry.Url, entry.Hash});
  }
  return items;
}

std::string LocaleUpdateCommandGenerator::LocaleStoragePathPrefix() const {
  return TablePrefixOf(_appVersionModel->Version, StorybookName(*_storyBookConfig));
}

Task<std::vector<HashableItem>> LocaleUpdateCommandGenerator::GenerateCommand(
    std::vector<HashableItem> items) {
  return ChangedTableFiles(std::move(items), _storage, LocaleStoragePathPrefix());
}

Task<UpdateCommandQueue> LocaleUpdateCommandGenerator::GenerateLocaleCommand(
    std::string catalogueUrl, Language language) {
  const HashResponse catalogue = co_await GetLocaleCatalog(catalogueUrl);
  auto changed = co_await GenerateCommand(FetchLocaleCatalog(catalogue, catalogueUrl, language));
  UpdateCommandQueue queue;
  queue.push_back(Make<LocaleDownloadCommand>(std::move(changed), _localizationService, _httpClient,
                                              _appVersionModel, _storyBookConfig, _storage));
  co_return queue;
}

ConfigUpdateCommandGenerator::ConfigUpdateCommandGenerator(Ref<IHttpClient> httpClient,
                                                           Ref<AppVersionModel> appVersionModel,
                                                           Ref<IStorage> storage,
                                                           Ref<IStoryBookConfig> storyBookConfig,
                                                           Ref<PatchUpdateSignalBus> signalBus)
    : _httpClient(std::move(httpClient)),
      _appVersionModel(std::move(appVersionModel)),
      _storage(std::move(storage)),
      _storyBookConfig(std::move(storyBookConfig)),
      _signalBus(std::move(signalBus)) {}

Task<ConfigHashResponse> ConfigUpdateCommandGenerator::GetConfigHash(std::string catalogueUrl) {
  const std::string url = catalogueUrl + "/" + std::string(AppConstants::ConfigHashJsonExt);
  const auto text = co_await _httpClient->Get(url);
  // Unlike the locale catalogue, a failed fetch is not taken as empty here: both missing text and
  // text without a catalogue end in the error below.
  auto catalogue = text ? FromJson<std::optional<ConfigHashResponse>>(*text, {kExact.manner, url})
                        : std::nullopt;
  if (!catalogue) throw InvalidDataError("The configuration catalogue " + url + " is missing.");
  co_return std::move(*catalogue);
}

std::vector<HashableItem> ConfigUpdateCommandGenerator::FetchConfigCatalog(
    const ConfigHashResponse& catalogue, const std::string& catalogueUrl) {
  std::vector<HashableItem> items;
  for (const ConfigHashableItem& entry : catalogue.Items) {
    CheckContentPath(entry.Url, "the configuration file");
    items.push_back({catalogueUrl + entry.Url, entry.Hash});
  }
  return items;
}

Task<std::vector<HashableItem>> ConfigUpdateCommandGenerator::GenerateCommand(
    std::vector<HashableItem> items) {
  // The same prefix as for the locale files, so both kinds are stored side by side under the
  // world's table folder.
  return ChangedTableFiles(
      std::move(items), _storage,
      TablePrefixOf(_appVersionModel->Version, StorybookName(*_storyBookConfig)));
}

Task<UpdateCommandQueue> ConfigUpdateCommandGenerator::GenerateConfigUpdateCommands(
    std::string catalogueUrl) {
  const ConfigHashResponse catalogue = co_await GetConfigHash(catalogueUrl);
  std::vector<HashableItem> items = FetchConfigCatalog(catalogue, catalogueUrl);
  // Needs the full list and therefore comes before the comparison, which takes the items over and
  // returns only the changed ones. With ten files of which two changed, ten are bound and two are
  // downloaded.
  ConfigSchema::SetUpTypeMap(items);
  auto changed = co_await GenerateCommand(std::move(items));
  UpdateCommandQueue queue;
  queue.push_back(Make<ConfigDownloadCommand>(std::move(changed), _httpClient, _storyBookConfig,
                                              _appVersionModel, _storage, _signalBus));
  co_return queue;
}

AssetBundleUpdateCommandGenerator::AssetBundleUpdateCommandGenerator(
    Ref<IHttpClient> httpClient, Ref<UserGlobalSetting> userGlobalSetting,
    Ref<PatchUpdateSignalBus> signalBus, Ref<IDependentStorybooksProvider> storybookProvider,
    Ref<AppVersionModel> appVersionModel)
    : _httpClient(std::move(httpClient)),
      _userGlobalSetting(std::move(userGlobalSetting)),
      _signalBus(std::move(signalBus)),
      _storybookProvider(std::move(storybookProvider)),
      _appVersionModel(std::move(appVersionModel)) {}

std::string AssetBundleUpdateCommandGenerator::GetAssetBundleLoadPath(
    const std::string& storybook) {
  return DownloadFolderOf(storybook);
}

// Drops repeats while keeping the first position: A, B, A gives A, B. A repeated storybook would
// otherwise have its catalogue fetched and its bundles queued twice.
std::vector<std::string> AssetBundleUpdateCommandGenerator::Storybooks() const {
  std::vector<std::string> storybooks;
  for (std::string& storybook : _storybookProvider->GetDependentStorybooks()) {
    if (std::ranges::find(storybooks, storybook) == storybooks.end()) {
      storybooks.push_back(std::move(storybook));
    }
  }
  return storybooks;
}

Task<> AssetBundleUpdateCommandGenerator::FetchAssetHash(InitResponse initResponse) {
  // Collected locally and stored only after the loop. If the third of three fetches fails, the
  // member is unchanged, and a cache that was empty is fetched from the beginning next time.
  std::vector<Catalogue> catalogues;
  for (const std::string& storybook : Storybooks()) {
    CheckContentName(storybook, "the storybook");
    const std::string url = initResponse.GetBundleUrl(storybook) + "/" +
                            PlatformRuntime::PlatformName() + "/" +
                            std::string(AppConstants::AssetHashJsonExt);
    const auto text = co_await _httpClient->Get(url);
    if (!text) throw IoError("The bundle catalogue " + url + " could not be fetched.");
    auto catalogue = FromJson<std::optional<AssetHash>>(*text, {.source = url});
    if (!catalogue) {
      throw InvalidDataError("AssetBundle Json is NULL or unable to Deserialize Json");
    }
    // A catalogue without the Items field is an error, while one with an empty list is accepted
    // and simply brings no bundles.
    if (!catalogue->Items) throw InvalidDataError("The bundle catalogue " + url + " has no Items.");
    catalogues.emplace_back(storybook, std::move(*catalogue->Items));
  }
  _assetHashableItems = std::move(catalogues);
}

Task<std::vector<AssetBundleHashableItem>>
AssetBundleUpdateCommandGenerator::GetAssetBundlesToDownload(
    std::string storybook, AssetDownloadTriggerEvent triggerEvent,
    std::vector<AssetBundleHashableItem> items) {
  const std::string folder = GetAssetBundleLoadPath(storybook);
  const std::optional<std::string> trigger = _eventToString(triggerEvent);

  std::vector<AssetBundleHashableItem> wanted;
  for (const AssetBundleHashableItem& entry : items) {
    // An entry must serve the app's language and belong to the step. The main step has no trigger
    // text, so it takes only entries without one; an entry whose text is neither absent nor that
    // of the pre-download step is picked by neither.
    if (!BitwiseLocalisationHelper::IsLanguageInLocalisationFlag(entry.Localisation,
                                                                 _userGlobalSetting->Language) ||
        entry.TriggerEvent != trigger) {
      continue;
    }
    // Checked after the filter, so a nameless entry of another language or step does not stop this
    // one. The name is needed from here on, as it is the file name inside the folder.
    if (!entry.Name) throw InvalidDataError("A bundle of " + storybook + " has no Name.");
    CheckContentName(*entry.Name, "the bundle name");
    wanted.push_back(entry);
  }

  // What a killed update left half downloaded goes before anything is compared. Both steps are
  // generated before either runs, so nothing of this update is there yet.
  co_await RunOnWorker([incoming = IncomingFolderOf(folder)] {
    // With the error_code overload, a file system failure is not thrown. A folder that does not
    // exist counts as nothing removed, so a first update passes here too.
    std::error_code ignored;
    std::filesystem::remove_all(incoming, ignored);
  });

  std::vector<Task<bool>> current;
  current.reserve(wanted.size());
  for (const AssetBundleHashableItem& entry : wanted) {
    // An entry without a hash cannot be compared and is taken as outdated, so it is downloaded in
    // each update. The finished task keeps the list as long as wanted, on which the pairing by
    // index below relies.
    current.push_back(entry.Hash ? IsCurrent(folder + *entry.Name, *entry.Hash) : TaskOf(false));
  }
  const std::vector<bool> isCurrent = co_await WhenAll(std::move(current));

  std::vector<AssetBundleHashableItem> kept;
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (isCurrent[i]) continue;
    // Among outdated entries of one name the last wins but takes the place of the first: A with
    // hash 1, B, A with hash 2 becomes A with hash 2, B. Two downloads for the same target file
    // are thus avoided.
    const auto same = std::ranges::find(kept, wanted[i].Name, &AssetBundleHashableItem::Name);
    if (same == kept.end()) {
      kept.push_back(wanted[i]);
    } else {
      *same = wanted[i];
    }
  }
  co_return kept;
}

std::optional<std::string> AssetBundleUpdateCommandGenerator::_eventToString(
    AssetDownloadTriggerEvent triggerEvent) {
  // The text is compared exactly with the catalogue's, and its lower-case d differs from the
  // enumerator's spelling, so the two must not be aligned.
  if (triggerEvent == AssetDownloadTriggerEvent::OnPreDownload) return "OnPredownload";
  return std::nullopt;
}

Task<UpdateCommandQueue> AssetBundleUpdateCommandGenerator::GenerateAssetBundleCommand(
    InitResponse initResponse, AssetDownloadTriggerEvent triggerEvent) {
  // The first step fetches the catalogues; the second step and later updates find them here and
  // use their own initResponse for nothing.
  if (_assetHashableItems.empty()) co_await FetchAssetHash(initResponse);
  // The main step leaves the list alone, so that its bundles are added to those of the
  // pre-download step and both count towards one progress. Generated the other way round, the main
  // bundles would be cleared from it.
  if (triggerEvent == AssetDownloadTriggerEvent::OnPreDownload) _progressMap.clear();
  co_return co_await GenerateCommand(triggerEvent);
}

Task<UpdateCommandQueue> AssetBundleUpdateCommandGenerator::GenerateCommand(
    AssetDownloadTriggerEvent triggerEvent) {
  UpdateCommandQueue queue;
  for (const std::string& storybook : Storybooks()) {
    // A storybook without a cached catalogue is treated as having no entries; it still gets a
    // validation command, with nothing in it.
    const auto catalogue = std::ranges::find(_assetHashableItems, storybook, &Catalogue::first);
    const auto items = catalogue == _assetHashableItems.end()
                           ? std::vector<AssetBundleHashableItem>()
                           : catalogue->second;
    const auto kept = co_await GetAssetBundlesToDownload(storybook, triggerEvent, items);

    const std::string folder = GetAssetBundleLoadPath(storybook);
    const std::string serverPath = _userGlobalSetting->ExternalCdnEndPoint.value_or("") + "/" +
                                   _appVersionModel->Version + "/" + storybook;
    // A bundle arrives under its address's last segment, which two entries may share; each
    // further one of a segment arrives in a folder of its own, so that none overwrites another.
    std::vector<ValidateBundleDownloadCommand::Download> downloads;
    std::map<std::string, size_t> arrivals;
    std::vector<std::string> incomingFolders;
    for (const AssetBundleHashableItem& entry : kept) {
      // Only bundles that will be downloaded need an address; entries already current were dropped
      // before.
      if (!entry.Url) throw InvalidDataError("The bundle " + *entry.Name + " has no Url.");
      CheckContentPath(*entry.Url, "the bundle address");
      const std::string_view address = *entry.Url;
      // The query or fragment is cut first, so /a/b.bundle?v=2 counts as b.bundle. The map starts
      // a new name at 0 and the increment returns the old count: the first bundle of a name gets
      // 0, the second 1.
      const size_t arrival = arrivals[ContentFileName(
          address.substr(0, address.find_first_of("?#")), "the bundle address")]++;
      // Counts rise by one, so arrival is at most the number of folders so far, and the index
      // below is valid once this has run. For the names x, y, x, x the arrivals are 0, 0, 1, 2:
      // three folders for four bundles, the later two ending in 1/ and 2/.
      if (arrival == incomingFolders.size()) {
        incomingFolders.push_back(IncomingFolderOf(folder) +
                                  (arrival == 0 ? "" : std::to_string(arrival) + "/"));
      }
      auto downloader = Make<AssetBundleDownloader>(
          serverPath + *entry.Url, incomingFolders[arrival], entry.Size,
          AssetBundleDownloader::ProgressCallback(
              this, &AssetBundleUpdateCommandGenerator::OnDownloadProgress));
      // Has to come before the next line, which moves the downloader away. The list keeps its own
      // reference, so a bundle still counts after its command has gone.
      _progressMap.emplace_back(downloader, 0.0F);
      downloads.push_back({std::move(downloader), entry});
    }

    // Queued ahead of the batches, since the downloaders write into these folders. When nothing
    // changed there are none to create.
    for (const std::string& incoming : incomingFolders) {
      queue.push_back(Make<CreateDirectoryCommand>(incoming));
    }
    // With a batch size of 12, 30 bundles give batches of 12, 12 and 6; std::min keeps the last
    // one within the list. No bundles give no batch.
    for (size_t start = 0; start < downloads.size(); start += AssetBundleBatchSize) {
      std::vector<Ref<AssetBundleDownloader>> batch;
      const size_t end = std::min(downloads.size(), start + AssetBundleBatchSize);
      for (size_t i = start; i < end; ++i) batch.push_back(downloads[i].downloader);
      queue.push_back(Make<BatchDownloadCommand>(std::move(batch), _signalBus));
    }
    // Comes last for the storybook, so every batch has run before validation, and the list may be
    // moved only now that the batches have copied their downloaders from it.
    queue.push_back(Make<ValidateBundleDownloadCommand>(std::move(downloads), folder));
  }
  co_return queue;
}

// Stores the new fraction of the reporting downloader and sums size times fraction over all of the
// update's bundles. With sizes 100 and 300 at 1.0 and 0.5 it raises 250. A downloader no longer in
// the list changes no part, but the current sum is still raised.
void AssetBundleUpdateCommandGenerator::OnDownloadProgress(AssetBundleDownloader& downloader,
                                                           float fraction) {
  float downloaded = 0;
  for (auto& [each, part] : _progressMap) {
    if (each.Get() == &downloader) part = fraction;
    downloaded += each->Size * part;
  }
  _signalBus->FireOnProgressUpdate(static_cast<int64_t>(downloaded));
}

}  // namespace miravo
