/*
 * Finds the bundle for an asset path and opens bundles on demand. `LoadAssetBundleInfos` fills
 * `_assetBundleInfos`, keyed by the CRC-32 of the path; until then every lookup comes up empty. A
 * load goes from the path to its entry, then to a file name, then to the first storybook folder
 * that has that file. `_loadingAbs` holds the openings under way and `_pathAbMap` the finished
 * ones, both by full file path.
 */
#include "content/bundles/AssetBundleManager.h"

#include <algorithm>

#include "content/bundles/MD5Calculator.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/core/loop/AppWide.h"
#include "platform/core/loop/Workers.h"
#include "platform/device/Phone.h"
#include "platform/io/files/KeyPath.h"
#include "shell/settings/AppSymbols.h"
#include "shell/settings/PlatformRuntime.h"

namespace miravo {

// The closing slash matters, as `LoadAssetBundleInfos` appends the index's file name directly.
std::string AssetBundleManager::GetAssetBundleLoadPath(const std::string& id) {
  return PathBelow(AppWide<Phone>().persistentDataPath / "Download", id).string() + "/Asset/";
}

// The first mention keeps its place, so A, B, A gives A, B and the search order holds. With a
// repeat left in, one index would be read twice and its own checksums would clash.
std::vector<std::string> AssetBundleManager::Storybooks() const {
  std::vector<std::string> storybooks;
  for (std::string& name : _storybookProvider->GetDependentStorybooks()) {
    if (std::ranges::find(storybooks, name) == storybooks.end()) {
      storybooks.push_back(std::move(name));
    }
  }
  return storybooks;
}

void AssetBundleManager::LoadAssetBundleInfos() {
  // In the editor, unless the symbol is set, nothing is read and the maps stay as they are.
  if (PlatformRuntime::Runtime() == RuntimeEnum::Editor &&
      !AppSymbols::ProjectSymbols().LOAD_FROM_ASSET_BUNDLES) {
    return;
  }

  const std::vector<std::string> storybooks = Storybooks();
  for (const std::string& storybook : storybooks) {
    if (const auto loaded = _storybookAbMap.find(storybook); loaded != _storybookAbMap.end()) {
      loaded->second->ReleaseUnused();
      _storybookAbMap.erase(loaded);
    }
    const std::string path = GetAssetBundleLoadPath(storybook) + std::string(AssetBundleConfigName);
    if (!std::filesystem::exists(path)) {
      throw FileNotFoundError("AssetBundleConfig Not Found at " + path);
    }
    // Memory here is reference counted and goes as soon as nothing holds it, so there is nothing
    // to collect: what an index replaced was let go just above.
    try {
      _storybookAbMap[storybook] = Make<BundleAssets>(BundleReader(path));
    } catch (const BundleError& error) {
      throw FileNotFoundError(
          Format("Failed to load AssetBundle from: {0} ({1})", path, error.what()));
    }
  }

  // Every index is parsed before `_assetBundleInfos` is cleared, so one that is missing or
  // unreadable leaves the earlier lookups in place.
  std::vector<AssetBundleConfig> indexes;
  for (const std::string& storybook : storybooks) {
    const auto bundle = _storybookAbMap.find(storybook);
    if (bundle == _storybookAbMap.end()) continue;
    const auto bytes = bundle->second->Bundle().Read(AssetBundleConfigName);
    if (!bytes) throw FileNotFoundError("AssetBundleConfig Not Found");
    indexes.push_back(AssetBundleConfig::Read(*bytes, bundle->second->Bundle().Name()));
  }

  _assetBundleInfos.clear();
  for (const AssetBundleConfig& index : indexes) {
    for (const ABBase& entry : index.ABList) {
      // `emplace` does not overwrite, so a taken key shows here. That is one path listed twice, in
      // one index or in two, or two paths with the same checksum; the key could not tell them
      // apart.
      if (!_assetBundleInfos.emplace(entry.Crc, entry).second) {
        throw InvalidDataError("Crc is existed assetName: " + entry.AssetName +
                               " AssetBundle Name: " + entry.ABName);
      }
    }
  }
}

std::optional<std::string> AssetBundleManager::GetAssetName(const std::string& path) const {
  const auto entry = _assetBundleInfos.find(CRC32::CRC32::GetCrc32(path));
  if (entry == _assetBundleInfos.end()) return std::nullopt;
  return entry->second.AssetName;
}

Task<Ref<BundleAssets>> AssetBundleManager::LoadAssetBundleCache(std::string path) {
  const auto found = _assetBundleInfos.find(CRC32::CRC32::GetCrc32(path));
  if (found == _assetBundleInfos.end()) co_return nullptr;
  // A copy, because the map may be filled anew while the loads below are awaited.
  const ABBase entry = found->second;

  Ref<BundleAssets> bundle = co_await LoadAssetBundleByName(entry.ABName);
  // Dependencies load one after another and their results are not looked at: one that is no bundle
  // does not stop the load, but one that no folder holds throws.
  for (const std::string& dependency : entry.ABDependencies.value_or(std::vector<std::string>())) {
    co_await LoadAssetBundleByName(dependency);
  }
  co_return bundle;
}

Task<Ref<BundleAssets>> AssetBundleManager::LoadAssetBundleByName(std::string name) {
  for (const std::string& storybook : Storybooks()) {
    const std::string file = PathBelow(GetAssetBundleLoadPath(storybook), name).string();
    // A file already opened is found before the disk is asked. The remembered result may be empty,
    // so a file that is no bundle is not opened again until an unload.
    if (const auto loaded = _pathAbMap.find(file); loaded != _pathAbMap.end()) {
      co_return loaded->second;
    }
    if (!std::filesystem::exists(file)) continue;

    auto loading = _loadingAbs.find(file);
    if (loading == _loadingAbs.end()) {
      loading = _loadingAbs.emplace(file, OpenBundle(file)).first;
    }
    // Awaits its own copy of the task, since `OpenBundle` or an unload removes the map's entry
    // while this waits.
    co_return co_await Task<Ref<BundleAssets>>(loading->second);
  }
  throw FileNotFoundError("AssetBundle Not Found: " + name);
}

Task<Ref<BundleAssets>> AssetBundleManager::OpenBundle(std::string file) {
  // Taken before the worker starts. If an unload raises the count from 0 to 1 meanwhile, the
  // numbers differ and neither map is touched: a `_loadingAbs` entry for this file would then
  // belong to a newer opening. Those who await this one still get its bundle.
  const int unloads = _unloads;
  Ref<BundleAssets> bundle;
  try {
    bundle = Make<BundleAssets>(co_await RunOnWorker([file] { return BundleReader(file); }));
  } catch (const BundleError& error) {
    // `bundle` stays empty and is remembered below like any other result.
    Log::Warning(error.what());
  } catch (...) {
    // Not remembered, so that the next load tries again.
    if (unloads == _unloads) _loadingAbs.erase(file);
    throw;
  }
  if (unloads == _unloads) {
    _loadingAbs.erase(file);
    _pathAbMap[file] = bundle;
  }
  co_return bundle;
}

void AssetBundleManager::UnloadAllLoadedAssetBundle() {
  // Unloading lets go of the bundles and of the assets that they keep; an asset still in use stays
  // until its last user lets go. Nothing else needs collecting.
  for (auto& [storybook, bundle] : _storybookAbMap) bundle->ReleaseUnused();
  _storybookAbMap.clear();
  for (auto& [file, bundle] : _pathAbMap) {
    if (bundle) bundle->ReleaseUnused();
  }
  _pathAbMap.clear();
  _loadingAbs.clear();
  // From here on, openings that began earlier no longer match the count.
  ++_unloads;
}

}  // namespace miravo
