/*
 * Loads assets out of a bundle until that bundle is unloaded. Every instance enters itself in an
 * application-wide list of weak references, through which all can be closed at once without the
 * list keeping any of them alive.
 */
#include "platform/io/bundles/BundleAssets.h"

#include <algorithm>

#include "platform/core/loop/AppWide.h"

namespace miravo {
namespace {

/// The application's bundles, as long as they live.
struct OpenBundles {
  std::vector<WeakRef<BundleAssets>> bundles;
};

}  // namespace

BundleAssets::BundleAssets(BundleReader bundle) : _bundle(std::move(bundle)) {
  auto& open = AppWide<OpenBundles>().bundles;
  // Entries of destroyed bundles are dropped here, so the list does not grow with each one ever
  // opened.
  std::erase_if(open, [](const WeakRef<BundleAssets>& b) { return !b; });
  open.emplace_back(Ref<BundleAssets>(this));
}

const BundleReader& BundleAssets::Bundle() const {
  if (!_bundle) throw InvalidOperationError("The bundle has been unloaded.");
  return *_bundle;
}

void BundleAssets::Unload(bool unloadAllLoadedObjects) {
  _bundle.reset();
  if (unloadAllLoadedObjects) ReleaseUnused();
}

void BundleAssets::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
  // The list is emptied first, so the loop walks its own copy whatever an unload sets off.
  for (const auto& bundle : std::exchange(AppWide<OpenBundles>().bundles, {})) {
    if (const auto open = bundle.Lock()) open->Unload(unloadAllLoadedObjects);
  }
}

}  // namespace miravo
