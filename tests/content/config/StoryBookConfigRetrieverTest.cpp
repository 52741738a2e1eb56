/*
 * Checks how the setting of one storybook is worked out: its entry is found by name in the
 * bookshelf, then its merge steps are laid one after another over the shared base setting.
 * GetStorybookSetting applies the whole list, and MergeStoryBookConfig applies a single step. When
 * nothing is merged, the caller gets the base object itself and not a copy, so changing that
 * result would change the base for everyone.
 */
#include "content/config/BookShelfConfig.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using testing::Pair;

// The keys of the base are in other cases than the records' names on purpose.
constexpr std::string_view kBookShelf = R"({
  "Storybooks": {
    "Plain": {"VantorEntryIds": ["w-1"]},
    "Harbour": {
      "VantorEntryIds": ["w-2"],
      "MergeSettings": [
        {"MergeType": "Concat", "Data": {
          "ArWorldName": "Harbour",
          "Dependencies": {"BindingModules": ["RududAvurOptInstall"]},
          "SceneMapping": {"MAIN_MENU": "HarbourMenu"}}},
        {"MergeType": "Concat", "Data": {"Dependencies": {"BindingModules": ["CollectibleOptInstall"]}}}
      ]}
  },
  "BaseSetting": {
    "arworldname": "Base",
    "WILDCARDS": {"World": "Base"},
    "Unknown": 5,
    "Dependencies": {"bindingmodules": ["ARInstall"], "AssetBundles": ["Shared", "Common"]},
    "SceneMapping": {"MAIN_MENU": "Menu", "CLIENT_START": "Start"},
    "UiModel": {"Prefix": "Prefabs/UI/", "PrefabMapping": {"LANDING_PAGE": "Landing"}},
    "Conditions": [{"DateTimeConditions": {"From": "2024-01-01"}}]
  }
})";

class StoryBookConfigRetrieverTest : public AppTest {
 protected:
  // The test framework makes a new fixture for each test, so every test starts from a freshly
  // parsed bookshelf.
  BookShelfConfig _bookShelf = FromJson<BookShelfConfig>(kBookShelf);

  /// The base setting with one step of this mode and data laid over it.
  Ref<StoryBookConfig> MergeOne(std::string mode, std::string_view data) {
    ConfigMergeSetting<StoryBookConfig> step;
    // The mode stays text in the step and is only interpreted during the merge, which lets tests
    // pass names that mean nothing.
    step.MergeType = std::move(mode);
    step.Data = Make<StoryBookConfig>(FromJson<StoryBookConfig>(data));
    return StoryBookConfigRetriever::MergeStoryBookConfig(step, _bookShelf.BaseSetting);
  }
};

TEST_F(StoryBookConfigRetrieverTest, ReadsTheBookshelfInAnyCaseAndKeepsItsOrder) {
  ASSERT_TRUE(_bookShelf.Storybooks);
  EXPECT_THAT(*_bookShelf.Storybooks,
              ElementsAre(Pair("Plain", testing::_), Pair("Harbour", testing::_)));
  const auto& base = *_bookShelf.BaseSetting;
  EXPECT_EQ(base.ArWorldName(), "Base");
  EXPECT_THAT(*base.Dependencies()->BindingModules, ElementsAre("ARInstall"));
  // GetPath returns the mapped name without the prefix, so the caller joins the two: "Prefabs/UI/"
  // and "Landing". A page without a mapping gives an empty string.
  EXPECT_EQ(base.GetUiModel()->Prefix.value() + base.GetUiModel()->GetPath("LANDING_PAGE"),
            "Prefabs/UI/Landing");
  EXPECT_EQ(base.GetUiModel()->GetPath("ERROR_PAGE"), "");
  EXPECT_EQ(base.ResourcesBgSetting(), nullptr);
}

TEST_F(StoryBookConfigRetrieverTest,
       GivesTheBaseItselfForAnEntryWithoutStepsAndNullForAnUnknownName) {
  EXPECT_EQ(StoryBookConfigRetriever::GetStorybookSetting(_bookShelf, "Plain"),
            _bookShelf.BaseSetting);
  // Storybook names are matched by exact case, although the property names in the JSON are not.
  EXPECT_EQ(StoryBookConfigRetriever::GetStorybookSetting(_bookShelf, "plain"), nullptr);
  EXPECT_EQ(StoryBookConfigRetriever::GetStorybookSetting(_bookShelf, "Elsewhere"), nullptr);
}

TEST_F(StoryBookConfigRetrieverTest, AppliesEachStepToTheResultOfTheOneBefore) {
  const auto harbour = StoryBookConfigRetriever::GetStorybookSetting(_bookShelf, "Harbour");
  ASSERT_TRUE(harbour);
  EXPECT_NE(harbour, _bookShelf.BaseSetting);
  EXPECT_EQ(harbour->ArWorldName(), "Harbour");
  // The base has ARInstall, the first step appends RududAvurOptInstall, and the second appends
  // CollectibleOptInstall to that result. If the second step started from the base again, the
  // middle module would be lost.
  EXPECT_THAT(*harbour->Dependencies()->BindingModules,
              ElementsAre("ARInstall", "RududAvurOptInstall", "CollectibleOptInstall"));
  // What the steps leave out stays as the base has it.
  EXPECT_THAT(*harbour->Dependencies()->AssetBundles, ElementsAre("Shared", "Common"));
  // Objects merge key by key: MAIN_MENU takes the step's value and keeps its place, and
  // CLIENT_START stays because the step doesn't mention it.
  EXPECT_THAT(*harbour->SceneMapping(),
              ElementsAre(Pair("MAIN_MENU", "HarbourMenu"), Pair("CLIENT_START", "Start")));
  EXPECT_EQ(harbour->Wildcards()->at("World"), "Base");
  EXPECT_EQ(harbour->Conditions()->size(), 1U);
  // The base is not changed by the merge.
  EXPECT_THAT(*_bookShelf.BaseSetting->Dependencies()->BindingModules, ElementsAre("ARInstall"));
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains(HasSubstr("Merged Storybook Setting: {\n")));
}

TEST_F(StoryBookConfigRetrieverTest, CombinesArraysByTheStepsMode) {
  // "Common" is also in the base list, which is what tells Concat from Union.
  constexpr std::string_view kStep = R"({"Dependencies": {"AssetBundles": ["Common", "Own"]}})";
  // The base list is Shared, Common. Concat appends both new items, Union appends only Own, and
  // Replace takes the step's list. Merge overwrites by position, Common over Shared and Own over
  // Common, so with equal lengths it looks like Replace. A mode may also be given by number, 0 for
  // Concat and 2 for Replace.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"Concat", {"Shared", "Common", "Common", "Own"}},
      {"0", {"Shared", "Common", "Common", "Own"}},
      {"Union", {"Shared", "Common", "Own"}},
      {"Replace", {"Common", "Own"}},
      {"2", {"Common", "Own"}},
      {"Merge", {"Common", "Own"}},
  };
  for (const auto& [mode, bundles] : cases) {
    EXPECT_THAT(*MergeOne(mode, kStep)->Dependencies()->AssetBundles,
                testing::ElementsAreArray(bundles))
        << mode;
  }
  // A shorter list separates Merge from Replace: Own overwrites position 0, and Common at position
  // 1 stays.
  EXPECT_THAT(*MergeOne("Merge", R"({"Dependencies": {"AssetBundles": ["Own"]}})")
                   ->Dependencies()
                   ->AssetBundles,
              ElementsAre("Own", "Common"));
  // An empty array is a value and not an absent key, so Replace clears the list.
  EXPECT_THAT(*MergeOne("Replace", R"({"Dependencies": {"AssetBundles": []}})")
                   ->Dependencies()
                   ->AssetBundles,
              IsEmpty());
}

TEST_F(StoryBookConfigRetrieverTest, AStepWhoseModeNamesNoModeChangesNothing) {
  // Mode names are case-sensitive, so "replace" is unknown, as are numbers outside the modes. The
  // step is then skipped and the very same base pointer comes back.
  for (const std::string mode : {"replace", "Overwrite", "7", "-1", ""}) {
    EXPECT_EQ(MergeOne(mode, R"({"ArWorldName": "Other"})"), _bookShelf.BaseSetting) << mode;
  }
  ConfigMergeSetting<StoryBookConfig> noMode;
  noMode.Data = Make<StoryBookConfig>();
  EXPECT_EQ(StoryBookConfigRetriever::MergeStoryBookConfig(noMode, _bookShelf.BaseSetting),
            _bookShelf.BaseSetting);
  // A merge that takes place logs its result, so an empty log confirms that none of the steps
  // above ran.
  EXPECT_THAT(TakeLog(LogLevel::Info), IsEmpty());
}

TEST_F(StoryBookConfigRetrieverTest, AStepWithoutDataOrABookshelfWithoutBaseIsAnError) {
  // The mode is valid in both bookshelves, and each lacks just one part: the step's data here, the
  // base setting below. An empty object counts as present, so each error can only come from the
  // part left out.
  const auto noData = FromJson<BookShelfConfig>(
      R"({"Storybooks": {"A": {"MergeSettings": [{"MergeType": "Union"}]}}, "BaseSetting": {}})");
  EXPECT_THAT([&] { StoryBookConfigRetriever::GetStorybookSetting(noData, "A"); },
              ThrowsMessage<ArgumentError>(HasSubstr("no data")));
  const auto noBase = FromJson<BookShelfConfig>(
      R"({"Storybooks": {"A": {"MergeSettings": [{"MergeType": "Union", "Data": {}}]}}})");
  EXPECT_THAT([&] { StoryBookConfigRetriever::GetStorybookSetting(noBase, "A"); },
              ThrowsMessage<ArgumentError>(HasSubstr("no base setting")));
}

}  // namespace
}  // namespace miravo
