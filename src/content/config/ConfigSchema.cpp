/*
 * Matches configuration file names to model types and remembers which file of the current
 * catalogue serves which type. `SetUpTypeMapFromUrls` cuts a file name from each URL, has
 * `GetConfigType` match it against the fixed key table, and stores the name in an app-wide map,
 * which `GetFileNameByType` reads back. The catalogue must therefore be read before a file name is
 * asked for, or the lookup throws.
 */
#include "content/config/ConfigSchema.h"

#include <algorithm>
#include <cctype>

#include "content/config/ArConfigModels.h"
#include "content/config/CollectibleSettingConfig.h"
#include "platform/core/loop/AppWide.h"

namespace miravo {
namespace {

/// The files of this run's catalogue, by model type.
struct RuntimeSchema {
  std::map<std::type_index, std::string> files;
};

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  // `std::tolower` is undefined for negative values, which a plain `char` beyond ASCII can have.
  std::ranges::transform(lowered, lowered.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

}  // namespace

// The table is built on the first call and refers to the static descriptors of
// `ConfigModelTypeOf`, so a pointer to one of them stays valid after the call.
const std::vector<ConfigSchema::Entry>& ConfigSchema::SchemaLib() {
  // An earlier key wins: "introductionPageRududAvurSetting" also holds "rududAvurSetting", and the
  // language names are short enough to turn up inside other words.
  static const std::vector<Entry> kSchema{
      {"sunCondition", ConfigModelTypeOf<SunConditionConfig>()},
      {"appGeneralSetting", ConfigModelTypeOf<AppGeneralSettingModel>()},
      {"introductionPageSetting", ConfigModelTypeOf<IntroductionPageSettingDataModel>()},
      {"introductionPageRududAvurSetting",
       ConfigModelTypeOf<IntroductionPageRududAvurSettingDataModel>()},
      {"lensViewSetting", ConfigModelTypeOf<LensViewSettingDataModel>()},
      {"permissionSettingPageSetting", ConfigModelTypeOf<PermissionSettingPageSettingDataModel>()},
      {"imageTrackingFilterSetting",
       ConfigModelTypeOf<ImageTrackingArFilterRepositorySettingDataModel>()},
      {"boundxtraSetting", ConfigModelTypeOf<BoundTrackingFilterSettingDataModel>()},
      {"rududAvurSetting", ConfigModelTypeOf<RududAvurSettingDataRepositoryModel>()},
      {"collectibleSetting", ConfigModelTypeOf<CollectibleSettingConfig>()},
      {"errorMessageMapping", ConfigModelTypeOf<ErrorMessageMapping>()},
      {"Localization", ConfigModelTypeOf<LocalizationModel>()},
      {"enUS", ConfigModelTypeOf<LocalizationModel>()},
      {"zhCN", ConfigModelTypeOf<LocalizationModel>()},
      {"zhHK", ConfigModelTypeOf<LocalizationModel>()},
      {"ja", ConfigModelTypeOf<LocalizationModel>()},
      {"ko", ConfigModelTypeOf<LocalizationModel>()},
  };
  return kSchema;
}

const ConfigModelType* ConfigSchema::GetConfigType(std::string_view configId) {
  const std::string id = Lowered(configId);
  for (const auto& [key, type] : SchemaLib()) {
    // Both sides are lowered because the keys are in mixed case: "ZHCN.json" finds "zhCN".
    if (id.find(Lowered(key)) != std::string::npos) return &type;
  }
  return nullptr;
}

void ConfigSchema::SetUpTypeMapFromUrls(const std::vector<std::string>& urls) {
  auto& files = AppWide<RuntimeSchema>().files;
  // A type that the new catalogue lacks must not keep its file from the earlier one.
  files.clear();
  for (const auto& url : urls) {
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, so the whole URL is the name;
    // "a/b/ja.json" gives "ja.json".
    const std::string_view name = std::string_view(url).substr(url.rfind('/') + 1);
    if (const auto* type = GetConfigType(name)) {
      // The language files share one type, so "ja.json" followed by "ko.json" leaves only
      // "ko.json".
      files.insert_or_assign(type->type, std::string(name));
    }
  }
}

std::string ConfigSchema::GetFileNameByType(const ConfigModelType& type) {
  const auto& files = AppWide<RuntimeSchema>().files;
  const auto found = files.find(type.type);
  if (found == files.end()) {
    throw InvalidDataError(Format("Type: [{0}] is not exist in type map!", type.name));
  }
  return found->second;
}

}  // namespace miravo
