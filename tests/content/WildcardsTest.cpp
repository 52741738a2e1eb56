/*
 * Checks how names in angle brackets are replaced by the values of a table, first in single texts
 * and then across a whole storybook configuration. The configuration carries its own table and is
 * changed in place: its texts and those of its nested settings are replaced, while values inside
 * maps and lists keep their brackets.
 */
#include "content/config/StoryBookConfig.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using WildcardsTest = AppTest;

TEST_F(WildcardsTest, EntriesApplyInTheirOrderToTheResultOfThoseBefore) {
  const auto replace = [](WildcardTable table, std::string text) {
    return *WildcardHelper::ReplaceWildcards(table, std::move(text));
  };
  EXPECT_EQ(replace({{"World", "Harbour"}}, "<World>/Table/"), "Harbour/Table/");
  // The first entry turns "<a>" into "<b>", which the second turns into "x". In the reverse order
  // below, the entry for "b" has already run when "<b>" appears, so it remains.
  EXPECT_EQ(replace({{"a", "<b>"}, {"b", "x"}}, "<a>"), "x");
  EXPECT_EQ(replace({{"b", "x"}, {"a", "<b>"}}, "<a>"), "<b>");
  // Names are matched with their case.
  EXPECT_EQ(replace({{"World", "Harbour"}}, "<world>"), "<world>");
  EXPECT_EQ(replace({{"World", ""}}, "a<World>b<World>"), "ab");
  EXPECT_EQ(replace({{"World", "x"}}, "<Park>"), "<Park>");

  // Without a table the text comes back unchanged, and an absent text stays absent rather than
  // becoming empty.
  EXPECT_EQ(WildcardHelper::ReplaceWildcards(std::nullopt, "<World>"), "<World>");
  EXPECT_EQ(WildcardHelper::ReplaceWildcards(WildcardTable{{"World", "x"}}, std::nullopt),
            std::nullopt);
}

TEST_F(WildcardsTest, AStorybooksTextsAndThoseOfItsNestedSettingsAreReplacedButNotItsMaps) {
  const auto config = Make<StoryBookConfig>(FromJson<StoryBookConfig>(R"({
    "wildcards": {"World": "harbour", "Lang": "enUS"},
    "ArWorldName": "<World>",
    "StorySettingPathPrefix": "<World>/",
    "ResourcesDbModel": {"LocalizationPath": "Texts/<World>/"},
    "UiModel": {"Prefix": "Panels/<World>/", "PrefabMapping": {"LANDING_PAGE": "<World>"}},
    "SceneMapping": {"MAIN_MENU": "<World>Main"},
    "Dependencies": {"BindingModules": ["<World>"]},
    "FallBackArWorldName": "<Lang>",
    "Unknown": "<World>"
  })"));
  ConfigWildcarder::ReplaceWildcards(config);

  EXPECT_EQ(config->ArWorldName(), "harbour");
  EXPECT_EQ(config->StorySettingPathPrefix(), "harbour/");
  // Settings missing from the JSON stay missing after the replacement, both single texts and
  // nested settings.
  EXPECT_EQ(config->DeviceSettingPathPrefix(), std::nullopt);
  EXPECT_EQ(config->GetResourcesDbModel()->LocalizationPath, "Texts/harbour/");
  EXPECT_EQ(config->GetUiModel()->Prefix, "Panels/harbour/");
  EXPECT_EQ(config->FallBackArWorldName(), "enUS");
  EXPECT_FALSE(config->ResourcesBgSetting());

  // The mapped value still has its brackets, although the prefix beside it in the same model was
  // replaced. A key that is not mapped gives an empty path.
  EXPECT_EQ(config->GetUiModel()->GetPath("LANDING_PAGE"), "<World>");
  EXPECT_EQ(config->GetUiModel()->GetPath("ERROR_PAGE"), "");
  EXPECT_EQ(config->SceneMapping()->at("MAIN_MENU"), "<World>Main");
  EXPECT_EQ(config->Dependencies()->BindingModules->front(), "<World>");
}

TEST_F(WildcardsTest, AConfigurationWithoutATableIsLeftAsItIs) {
  const auto config = Make<StoryBookConfig>(FromJson<StoryBookConfig>(R"({"ArWorldName": "<W>"})"));
  ConfigWildcarder::ReplaceWildcards(config);
  EXPECT_EQ(config->ArWorldName(), "<W>");
}

}  // namespace
}  // namespace miravo
