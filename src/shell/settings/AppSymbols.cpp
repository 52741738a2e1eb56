/*
 * Reads the build settings from a JSON resource and derives the bundle id and a description from
 * them. Nothing is kept between calls, so a failed load throws out of whichever accessor asked.
 */
#include "shell/settings/AppSymbols.h"

#include "platform/core/base/Log.h"
#include "platform/core/json/Json.h"
#include "platform/device/Phone.h"
#include "platform/scene/assets/FolderAssets.h"

namespace miravo {
namespace {

std::string_view BundleIdOf(EnvironmentEnum environment) {
  return environment == EnvironmentEnum::DEVELOPMENT ? AppSymbols::kStagingBundleId
                                                     : AppSymbols::kProductionBundleId;
}

}  // namespace

std::string AppSymbols::GetBundleId() { return std::string(BundleIdOf(Environment())); }

std::string AppSymbols::GetEnvironmentInfo() {
  // One load serves both values; calling `GetBundleId` here would read and parse the resource
  // again.
  const EnvironmentEnum environment = Environment();
  return Format("Environment: {0} | Bundle ID: {1}", EnumName(environment),
                BundleIdOf(environment));
}

GlobalDefinesSetting AppSymbols::LoadSettings() {
  try {
    const auto text = Resources().Load<TextAsset>(Settings);
    auto settings = FromJson<GlobalDefinesSetting>(text->Text(), {.source = std::string(Settings)});
    // Set after parsing, to win over the file: a `LOAD_LOCAL_CONFIGS` of true still comes out
    // false on a device.
    if (!AppWide<Phone>().isEditor) {
      settings.ProjectSymbols.LOAD_FROM_ASSET_BUNDLES = true;
      settings.ProjectSymbols.LOAD_LOCAL_CONFIGS = false;
    }
    return settings;
  } catch (const std::exception& error) {
    Log::Error(std::string("[AppSymbols] Failed to load settings: ") + error.what());
    // Thrown on, since default settings would pass for a DEVELOPMENT build with the staging id.
    throw;
  }
}

}  // namespace miravo
