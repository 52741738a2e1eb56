/*
 * Checks how ConfigSchema ties files to model types in both directions: from a file name to the
 * type whose key it contains, and from a type to the file name that the current catalogue gave it.
 * The type map is static state shared by all callers, so a test fills it with SetUpTypeMap before
 * asking for a file name.
 */
#include "content/config/ArConfigModels.h"
#include "content/config/ConfigSchema.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

struct CatalogueItem {
  std::string Url;
};

class ConfigSchemaTest : public AppTest {};

TEST_F(ConfigSchemaTest, BindsAFileToTheFirstKeyItsNameHoldsInAnyCase) {
  // The first name also contains the key that the second one matches, so the longer key has to be
  // tried first.
  const std::pair<std::string_view, std::string> cases[] = {
      {"introductionPageRududAvurSetting.json", "IntroductionPageRududAvurSettingDataModel"},
      {"rududavursetting.json", "RududAvurSettingDataRepositoryModel"},
      {"APPGENERALSETTING_v2.json", "AppGeneralSettingModel"},
      {"Localization.json", "LocalizationModel"},
      {"ninja.json", "LocalizationModel"},  // "ja" inside another word
      {"kodiak.json", "LocalizationModel"},
      {"weather.json", ""},
  };
  for (const auto& [file, type] : cases) {
    const auto* found = ConfigSchema::GetConfigType(file);
    // No match gives a null type, which is compared as an empty name.
    EXPECT_EQ(found ? found->name : "", type) << file;
  }
}

TEST_F(ConfigSchemaTest, KeepsTheLastFileOfEachTypeFromTheCatalogue) {
  ConfigSchema::SetUpTypeMap(std::vector<CatalogueItem>{{"/Config/lensViewSetting.json"},
                                                        {"/Config/notes.txt"},
                                                        {"/Config/v2/lensViewSetting_new.json"}});
  // Both lens files match this type and the later one wins. The folders are cut from its name, and
  // notes.txt, which matches no key, is skipped.
  EXPECT_EQ(ConfigSchema::GetFileNameByType<LensViewSettingDataModel>(),
            "lensViewSetting_new.json");
  EXPECT_THAT(
      [] { ConfigSchema::GetFileNameByType<SunConditionConfig>(); },
      ThrowsMessage<InvalidDataError>("Type: [SunConditionConfig] is not exist in type map!"));
  // Each catalogue replaces the one before.
  ConfigSchema::SetUpTypeMap(std::vector<CatalogueItem>{{"sunCondition.json"}});
  EXPECT_THROW(ConfigSchema::GetFileNameByType<LensViewSettingDataModel>(), InvalidDataError);
}

}  // namespace
}  // namespace miravo
