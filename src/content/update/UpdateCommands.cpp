/*
 * Carries out the steps of an update: fetching files, checking their digests, putting them in
 * place, and telling the rest of the app. The configuration and locale commands share
 * `DownloadTableFiles`, which hands each reply to a worker that writes a temporary file and
 * commits it only on a matching digest. Bundles take two commands: one runs the downloaders, the
 * other checks the arrived files and moves them. Failures leave as exceptions, so whatever follows
 * in the same command, such as the ready signal or the reload of texts, does not happen.
 */
#include "content/update/UpdateCommands.h"

#include <map>

#include "content/bundles/MD5Calculator.h"
#include "content/bundles/NetworkTools.h"
#include "content/update/ContentFiles.h"
#include "platform/core/base/Format.h"
#include "platform/core/loop/Workers.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/io/files/KeyPath.h"

namespace miravo {
namespace {

// Brings the worker's result back to the main thread. The digest is kept on a mismatch too,
// because the error message quotes it.
struct Stored {
  std::string digest;
  bool isReplaced = false;
};

/// Writes `bytes` beside `file`, and renames them over it only when they have the digest.
Stored StoreIfDigestMatches(const std::filesystem::path& file, const std::string& bytes,
                            const std::string& hash) {
  // The temporary file lies beside the target, so the folder has to exist before it is opened.
  CreateFolder(file.parent_path());
  // Has to come before this call creates its own temporary file for the same target.
  RemoveTemporaryLeftovers(file);
  TemporaryFile temporary(file);
  temporary.Write(bytes);
  // The digest is taken from the file on disk, not from `bytes`, so it also covers what the write
  // made of them.
  Stored stored{MD5Calculator::CalculateMd5ForFile(temporary.Path())};
  // The comparison is exact, letter case included. Without the commit the target is left
  // untouched.
  if (stored.digest == hash) {
    temporary.Commit();
    stored.isReplaced = true;
  }
  return stored;
}

/// The integrity check, made of each file as it arrives and before it replaces the stored one.
void VerifyFilesIntegrity(const Stored& stored, const std::string& fileName,
                          const std::string& hash) {
  if (!stored.isReplaced) {
    throw InvalidDataError(
        Format("File: [{0}] VerifyMd5 failure, local md5 : [{1}], server md5 : [{2}]", fileName,
               stored.digest, hash));
  }
}

}  // namespace

// The parameters are taken by value because the coroutine outlives the call expression: references
// could dangle across a `co_await`. Files go strictly one at a time. With three items of which the
// second mismatches, the first is already replaced, the second keeps its stored file, and the
// third is never requested.
Task<> DownloadTableFiles(std::vector<HashableItem> items, Ref<IHttpClient> httpClient,
                          Ref<IStorage> storage, std::string prefix, bool logs) {
  for (const HashableItem& item : items) {
    const std::string fileName = ContentFileName(item.Url, "the file");
    // The prefix and the name are joined as plain text, so a prefix that stands for a folder has
    // to bring its own separator.
    const std::filesystem::path file = PathBelow(storage->GetStorageLocation(), prefix + fileName);
    // A failed request gives no text; its digest is that of an empty file, as the error says.
    const std::string text = (co_await httpClient->Get(item.Url)).value_or("");
    // The lambda holds its own copies of the path, text and digest, so the worker reads nothing
    // that belongs to this coroutine.
    const Stored stored = co_await RunOnWorker(
        [file, text, hash = item.Hash] { return StoreIfDigestMatches(file, text, hash); });
    VerifyFilesIntegrity(stored, fileName, item.Hash);
    if (logs) {
      Log::Info(
          Format("[ConfigDownloadCommand] Downloaded {0} -> {1}{2}", item.Url, prefix, fileName));
    }
  }
}

BatchDownloadCommand::BatchDownloadCommand(std::vector<Ref<AssetBundleDownloader>> downloaders,
                                           Ref<PatchUpdateSignalBus> signalBus)
    : _downloaders(std::move(downloaders)), _signalBus(std::move(signalBus)) {}

int64_t BatchDownloadCommand::Workload() {
  int64_t total = 0;
  // Each size is widened before it is added, so the sum is formed in 64 bits. An empty batch gives
  // 0.
  for (const auto& downloader : _downloaders) total += static_cast<int64_t>(downloader->Size);
  return total;
}

Task<> BatchDownloadCommand::AsyncExecute() {
  // The signal only informs: the downloads below are still tried, and their own results decide
  // whether the batch fails.
  if (!NetworkTools::IsNetworkReachable()) _signalBus->FireOnNetworkUnreachableSignal();
  for (const auto& downloader : _downloaders) {
    // Awaiting inside the loop keeps one download running at a time. After a failure the remaining
    // downloaders are not started.
    if (!co_await downloader->AsyncDownload()) {
      Log::Error("AssetBundle download failed");
      throw IoError("AssetBundle download failed");
    }
  }
}

void BatchDownloadCommand::Abort() {
  // Reaches every downloader of the batch, whether it is waiting, running or finished.
  for (const auto& downloader : _downloaders) downloader->AbortDownloadProgress();
}

ValidateBundleDownloadCommand::ValidateBundleDownloadCommand(std::vector<Download> downloads,
                                                             std::string folder)
    : _downloads(std::move(downloads)), _folder(std::move(folder)) {}

Task<> ValidateBundleDownloadCommand::AsyncExecute() {
  enum class Outcome { Moved, Missing, Mismatch };
  // The digests are taken side by side; the first failure in order is the one reported.
  std::vector<Task<Outcome>> checks;
  for (const Download& download : _downloads) {
    const std::filesystem::path arrived = download.downloader->SaveFilePath;
    // Plain text concatenation: the separator between folder and name has to be part of one of the
    // two strings.
    const std::filesystem::path target = _folder + download.entry.Name.value_or("");
    checks.push_back(RunOnWorker([arrived, target, hash = download.entry.Hash] {
      if (!std::filesystem::is_regular_file(arrived)) return Outcome::Missing;
      // An entry without a digest counts as a mismatch, so an unverifiable bundle is removed and
      // never reaches the target folder.
      if (!hash || MD5Calculator::CalculateMd5ForFile(arrived) != *hash) {
        std::filesystem::remove(arrived);
        return Outcome::Mismatch;
      }
      MoveFile(arrived, target);
      return Outcome::Moved;
    }));
  }
  // `checks[i]` belongs to `_downloads[i]`, which is how the message finds its file name. If check
  // 1 mismatches and check 2 finds no file, the mismatch of 1 is thrown. A later bundle may have
  // been moved by then, since the checks do not wait for each other.
  for (size_t i = 0; i < checks.size(); ++i) {
    const Outcome outcome = co_await checks[i];
    if (outcome == Outcome::Missing) throw FileNotFoundError("Downloaded file not found");
    if (outcome == Outcome::Mismatch) {
      throw InvalidDataError("Downloaded file [" + _downloads[i].downloader->FileName +
                             "] hash does not match");
    }
  }
}

ConfigDownloadCommand::ConfigDownloadCommand(std::vector<HashableItem> items,
                                             Ref<IHttpClient> httpClient,
                                             Ref<IStoryBookConfig> storyBookConfig,
                                             Ref<AppVersionModel> appVersionModel,
                                             Ref<IStorage> storage,
                                             Ref<PatchUpdateSignalBus> signalBus)
    : _items(std::move(items)),
      _httpClient(std::move(httpClient)),
      _storyBookConfig(std::move(storyBookConfig)),
      _appVersionModel(std::move(appVersionModel)),
      _storage(std::move(storage)),
      _signalBus(std::move(signalBus)) {}

Task<> ConfigDownloadCommand::AsyncExecute() {
  // With nothing to download the command still reports that the configuration is ready.
  if (!_items.empty()) {
    Log::Info(Format("[ConfigDownloadCommand] Start downloading {0} config files.", _items.size()));
    // The prefix is worked out here and not in the constructor, so it follows the version and
    // world name at the time the command runs.
    co_await DownloadTableFiles(
        _items, _httpClient, _storage,
        TablePrefixOf(_appVersionModel->Version, _storyBookConfig->ArWorldName().value_or("")),
        true);
  }
  Log::Info("[ConfigDownloadCommand] Configs are ready.");
  // Reached only when every listed file was stored; a throw above skips the signal.
  _signalBus->FireOnConfigReadySignal();
}

void ConfigDownloadCommand::Abort() { Log::Info("[ConfigDownloadCommand] Abort called."); }

LocaleDownloadCommand::LocaleDownloadCommand(std::vector<HashableItem> items,
                                             Ref<ILocalizationService> localizationService,
                                             Ref<IHttpClient> httpClient,
                                             Ref<AppVersionModel> appVersionModel,
                                             Ref<IStoryBookConfig> storyBookConfig,
                                             Ref<IStorage> storage)
    : _items(std::move(items)),
      _localizationService(std::move(localizationService)),
      _httpClient(std::move(httpClient)),
      _appVersionModel(std::move(appVersionModel)),
      _storyBookConfig(std::move(storyBookConfig)),
      _storage(std::move(storage)) {}

Task<> LocaleDownloadCommand::AsyncExecute() {
  if (!_items.empty()) {
    co_await DownloadTableFiles(
        _items, _httpClient, _storage,
        TablePrefixOf(_appVersionModel->Version, _storyBookConfig->ArWorldName().value_or("")),
        false);
  }
  // Comes after the downloads so that the reload finds the new files, and also runs when no locale
  // file changed.
  _localizationService->LoadModel();
}

// Not a coroutine: the folder is made during the call itself, and an exception leaves the call
// directly instead of through the returned task.
Task<> CreateDirectoryCommand::AsyncExecute() {
  CreateFolder(_path);
  return {};
}

EndPreDownloadAssetBundleCommand::EndPreDownloadAssetBundleCommand(
    Ref<IAssetBundleManager> assetBundleManager, Callback<void()> onEnd)
    : _assetBundleManager(std::move(assetBundleManager)), _onEnd(std::move(onEnd)) {}

Task<> EndPreDownloadAssetBundleCommand::AsyncExecute() {
  // The indexes are loaded before `_onEnd`, so the callback can rely on them; if loading throws,
  // the callback is not called.
  _assetBundleManager->LoadAssetBundleInfos();
  _onEnd();
  return {};
}

}  // namespace miravo
