/*
 * Tracks which of the host's configured collectibles have been collected, and announces those that
 * become so. Initialize subscribes UpdateResponseToCache to both events of the native service, so
 * answers to fetches and posts update the same cache. That cache is built from the host
 * configuration, so LoadCollectibleConfig has to succeed before an answer has any effect. The
 * settings configuration is loaded separately and serves only the lookups by name and filter id.
 */
#include "gameplay/collectible/CollectibleService.h"

#include <algorithm>

#include "content/config/IConfigLoader.h"
#include "gameplay/collectible/ICollectibleNativeService.h"
#include "gameplay/flags/IFeatureFlagService.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Strings.h"
#include "platform/core/loop/Waits.h"
#include "ui/framework/IUIManager.h"
#include "ui/toast/IToastManager.h"

namespace miravo {
namespace {

// A missing name matches nothing, not even an empty one.
bool SameName(const std::optional<std::string>& a, std::string_view b) {
  return a && EqualsIgnoreCase(*a, b);
}

}  // namespace

CollectibleService::CollectibleService(Ref<ICollectibleNativeService> collectibleNativeService,
                                       Ref<IFeatureFlagService> featureFlagService,
                                       Ref<IConfigLoader> configLoader,
                                       Ref<IToastManager> toastManager, Ref<IUIManager> uiManager)
    : _collectibleNativeService(std::move(collectibleNativeService)),
      _featureFlagService(std::move(featureFlagService)),
      _configLoader(std::move(configLoader)),
      _toastManager(std::move(toastManager)),
      _uiManager(std::move(uiManager)) {}

void CollectibleService::Initialize() {
  _collectibleNativeService->OnSetCollectiblesResponse().Add(
      this, &CollectibleService::UpdateResponseToCache);
  _collectibleNativeService->OnUpdateCollectibleResponse().Add(
      this, &CollectibleService::UpdateResponseToCache);
  SetUp().Forget();
}

// Each removal names the same object and method that Initialize added.
void CollectibleService::Dispose() {
  _collectibleNativeService->OnSetCollectiblesResponse().Remove(
      this, &CollectibleService::UpdateResponseToCache);
  _collectibleNativeService->OnUpdateCollectibleResponse().Remove(
      this, &CollectibleService::UpdateResponseToCache);
}

// The flag is read only after loading has finished. With the feature off, the settings stay empty
// and both lookups return none.
Task<> CollectibleService::SetUp() {
  co_await WaitUntil([this] { return _featureFlagService->IsLoaded(); });
  if (!_featureFlagService->IsFeatureEnabled(FeatureFlagIds::Collectible)) co_return;
  _settingConfig = co_await _configLoader->GetAsync<CollectibleSettingConfig>();
}

void CollectibleService::LoadCollectibleConfig() { LoadHostConfig().Forget(); }

Task<> CollectibleService::LoadHostConfig() {
  const std::string text = co_await _collectibleNativeService->LoadCollectibleConfig();
  // An empty reply leaves a configuration from an earlier load in place, whereas text that cannot
  // be parsed clears it below.
  if (text.empty()) {
    Log::Error("CollectibleService: LoadCollectibleConfig - Config string is null or empty.");
    co_return;
  }
  Log::Info("LoadCollectibleConfig: " + text);
  try {
    _hostConfig = FromJson<VantorCollectibleConfig>(text, {.source = "collectible configuration"});
  } catch (const JsonError& error) {
    Log::Error(
        std::string("CollectibleService: OnLoadCollectibleConfig - Failed to parse config: ") +
        error.what());
    // A throw from FromJson skips the assignment, so the earlier configuration would survive
    // without this reset. Once it is cleared, answers are ignored until a later load succeeds.
    _hostConfig.reset();
    co_return;
  }
  Log::Info(Format("VantorCollectibleConfig: {0}", _hostConfig->ToString()));
}

// The member pointer selects which field to compare, so both lookups share one search. Letter case
// is ignored, the first match wins, and the caller gets a copy.
std::optional<CollectibleItemModel> CollectibleService::FindConfigured(
    std::string_view value, std::optional<std::string> CollectibleItemModel::* field) const {
  if (!_settingConfig || !_settingConfig->Collectibles) return std::nullopt;
  for (const CollectibleItemModel& item : *_settingConfig->Collectibles) {
    if (SameName(item.*field, value)) return item;
  }
  return std::nullopt;
}

std::optional<CollectibleItemModel> CollectibleService::GetCollectibleItemByName(
    std::string_view name) const {
  return FindConfigured(name, &CollectibleItemModel::Name);
}

std::optional<CollectibleItemModel> CollectibleService::GetCollectibleItemByFilterId(
    std::string_view filterId) const {
  Log::Info("CollectibleService: GetCollectibleItemByFilterId: " + std::string(filterId));
  if (_settingConfig && _settingConfig->Collectibles) {
    for (const CollectibleItemModel& item : *_settingConfig->Collectibles) {
      Log::Info(item.FilterId.value_or(""));
    }
  }
  return FindConfigured(filterId, &CollectibleItemModel::FilterId);
}

// Entries seen for the first time are stored silently; only a later change to collected is
// announced. With A and B configured, a first answer listing A stores A as collected and B as not,
// without a toast. A second one listing B flips B, and as both are now collected, the completion
// follows. An answer that lacks A does not take A back, and a failed call, which arrives as none,
// changes nothing.
void CollectibleService::UpdateResponseToCache(const std::optional<CollectiblesDTO>& response) {
  Log::Info(Format("CollectibleService: UpdateResponseToCache: {0}",
                   response ? response->ToString() : std::string("null")));
  if (!response || !response->collectibles) return;
  if (!_hostConfig || !_hostConfig->collectibles) return;

  const auto isInReply = [&](const std::string& name) {
    return std::ranges::any_of(*response->collectibles, [&](const CollectibleItemDTO& entry) {
      return SameName(entry.name, name);
    });
  };
  for (const VantorCollectibleModel& model : *_hostConfig->collectibles) {
    const std::string name = model.name.value_or("");
    // Searched afresh for each model, because the push_back below can move the entries and
    // invalidate earlier iterators. Configured names that differ only in letter case share one
    // entry.
    const auto cached = std::ranges::find_if(
        _cache, [&](const CollectibleItem& item) { return EqualsIgnoreCase(item.Name, name); });
    if (cached == _cache.end()) {
      _cache.push_back({.Name = name, .IsCollected = isInReply(name)});
      continue;
    }
    if (cached->IsCollected || !isInReply(name)) continue;
    cached->IsCollected = true;
    // Tested after the flip, so the entry just collected counts. If one answer flips both A and B,
    // A still finds B open and gets a plain toast, and only B brings the completion.
    const bool isLast = std::ranges::all_of(_cache, &CollectibleItem::IsCollected);
    if (isLast) {
      // The loop does not wait for either announcement. Both take the name by value, since this
      // local ends with the pass.
      AnnounceCompletion(name).Forget();
    } else {
      ShowToast(name).Forget();
    }
  }
}

Task<> CollectibleService::ShowToast(std::string name) {
  _toastCollectionId = name;
  // The toast carries its own name: several toasts of one answer wait in the queue, and each
  // announces its own collectible, not the last one asked for.
  co_await _toastManager->ShowToast(std::string(ToastConstants::COLLECTED_TOAST), name);
}

// The last collectible still gets its own toast, and the completion page is requested only after
// that task has completed.
Task<> CollectibleService::AnnounceCompletion(std::string lastName) {
  co_await ShowToast(std::move(lastName));
  co_await _uiManager->ShowPanelByKey(std::string(CompletePageKey));
}

}  // namespace miravo
