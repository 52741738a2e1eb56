/*
 * Parses short JSON texts into the config models and checks what callers then see: defaults for
 * absent keys, links by language, and filter tables with their order and lifetime. The
 * image-target and model-target tables hold pointers to records inside the model, so a table is
 * only usable while its model lives. The first kind is built once and kept, while the second is a
 * new view on every call that follows later changes to the model.
 */
#include "content/config/ArConfigModels.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using testing::Pair;

// Copies the table into a vector so that matchers can check its order and length. The pointers
// still refer to the model's own records.
std::vector<std::pair<std::string, IArFilter*>> Entries(const ArFilterTable& filters) {
  std::vector<std::pair<std::string, IArFilter*>> entries;
  for (const auto& entry : filters) entries.push_back(entry);
  return entries;
}

TEST(ConfigModelsTest, AbsentKeysKeepTheDefaultsOfTheRecords) {
  const auto general = FromJson<AppGeneralSettingModel>(R"({"AlbumName": "Park"})");
  EXPECT_TRUE(general.RequireLocationPermission && general.RequireCameraPermission &&
              general.RequireInteractiveMapPermission);
  EXPECT_FALSE(general.AvailableLocations);

  // The lower-case key still binds to WatermarkSettings. An empty object, as for
  // LuminanceDetection, creates the record with its defaults, while an absent key, as for
  // AudioSetting, leaves it unset.
  const auto lens = FromJson<LensViewSettingDataModel>(
      R"({"watermarksettings": {"AssetPath": "Art/mark.png"}, "LuminanceDetection": {}})");
  const auto& mark = *lens.WatermarkSettings;
  EXPECT_TRUE(mark.ShowWatermark);
  EXPECT_EQ(mark.PaddingFromCorner, Vec2(20, 20));
  EXPECT_EQ(mark.WatermarkAlignmentPivot, Vec2(0, 0));
  EXPECT_FLOAT_EQ(mark.MaxWidthPercent, 0.25F);
  EXPECT_FLOAT_EQ(mark.MaxHeightPercent, 0.15F);
  EXPECT_FLOAT_EQ(mark.WatermarkAlpha, 1);
  EXPECT_FLOAT_EQ(lens.LuminanceDetection->MaxLuminance, 2);
  EXPECT_FALSE(lens.AudioSetting);

  // The enum is read from its name in any case or from its number. The raw strings carry their own
  // quotes, so 1 goes into the JSON as a number and not as text.
  for (const std::string_view orientation : {R"("landscape")", "1", R"("Landscape")"}) {
    EXPECT_EQ(
        FromJson<LensViewSettingDataModel>(Format(R"({{"LensOrientation": {0}}})", orientation))
            .LensOrientation,
        LensOrientationType::Landscape);
  }

  const auto triggers = FromJson<BoundTrackingFilterSettingDataModel>(
      R"({"DetectionTriggers": [{"TriggerEvent": "a"}, {"SuccessRatio": null}]})");
  // Absent and null differ: the first trigger leaves SuccessRatio out and keeps 0.5, the second
  // writes null and clears it.
  EXPECT_EQ(triggers.DetectionTriggers->at(0).SuccessRatio, 0.5F);
  EXPECT_EQ(triggers.DetectionTriggers->at(1).SuccessRatio, std::nullopt);
  EXPECT_FLOAT_EQ(triggers.FaceUntrackedTimeThreshold, 0.5F);
}

TEST(ConfigModelsTest, ALinkIsChosenByLanguageWithoutFallingBack) {
  const auto link = FromJson<ExtraLinkPathJsonModel>(R"({"enUS": "en", "zhHK": "hk", "ja": ""})");
  EXPECT_EQ(link.GetLocalizedPath(Language::zhHK), "hk");
  // An empty link counts as present and comes back as it is. Only an absent one, like ko below,
  // gives nullopt, and NONE reads the enUS link.
  EXPECT_EQ(link.GetLocalizedPath(Language::ja), "");
  EXPECT_EQ(link.GetLocalizedPath(Language::ko), std::nullopt);
  EXPECT_EQ(link.GetLocalizedPath(Language::NONE), "en");
}

TEST(ConfigModelsTest, ImageTargetFiltersAreKeyedByIdInOrderOnceAndMustBeUnique) {
  auto model = FromJson<ImageTrackingArFilterRepositorySettingDataModel>(R"({"ArFilters": [
    {"Id": "a", "FilterName": "Lantern", "Conditions": [{"DateTimeConditions": {}}]},
    {"Id": "b"}, {"Id": "c"}]})");
  const auto filters = model.Filters();
  EXPECT_THAT(Entries(*filters),
              ElementsAre(Pair("a", testing::_), Pair("b", testing::_), Pair("c", testing::_)));
  // The same pointer comes back, so the table is built on the first call and then reused.
  EXPECT_EQ(model.Filters(), filters);
  EXPECT_EQ((*filters)["a"]->GetFilterName(), "Lantern");
  EXPECT_EQ((*filters)["a"]->Conditions()->size(), 1U);

  // A copy points at its own filters.
  auto copy = model;
  // Had the copy taken over the table already built for the model, this entry would point into the
  // model's filters instead.
  EXPECT_EQ((*copy.Filters())["b"], &copy.ArFilters->at(1));

  auto twice = FromJson<ImageTrackingArFilterRepositorySettingDataModel>(
      R"({"ArFilters": [{"Id": "a"}, {"Id": "a"}]})");
  // Parsing accepts the repeated id. The error comes when the table is built, and it names the id.
  EXPECT_THAT([&] { twice.Filters(); }, ThrowsMessage<InvalidDataError>(HasSubstr("'a'")));
  ImageTrackingArFilterRepositorySettingDataModel none;
  // A model without ArFilters throws here, whereas the model-target one gives an empty table.
  EXPECT_THROW(none.Filters(), InvalidDataError);
}

TEST(ConfigModelsTest, AreaTargetsKeepFileOrderSignageKeysInAnyFormAndAbsentNoAudio) {
  auto model = FromJson<RududAvurSettingDataRepositoryModel>(R"({
    "AreaTargets": {"night": {"NoAudio": false}, "day": {}},
    "ArFilters": {"fire": {"NoAudio": true, "PreviewVideoPath": "fire.mp4"}, "ice": {}},
    "SignageSetting": {}
  })");
  // Sorted keys would put "day" first, so this order can only come from the file.
  EXPECT_THAT(*model.AreaTargets, ElementsAre(Pair("night", testing::_), Pair("day", testing::_)));
  EXPECT_EQ(model.AreaTargets->at("night").NoAudio, false);
  // NoAudio has three states, and an absent key must stay distinct from a written false.
  EXPECT_EQ(model.AreaTargets->at("day").NoAudio, std::nullopt);
  EXPECT_FALSE(model.AreaTargets->at("day").Conditions());
  EXPECT_THAT(Entries(*model.Filters()),
              ElementsAre(Pair("fire", testing::_), Pair("ice", testing::_)));
  // An empty signage object still gets a mapping with no entries. Only an explicit null, checked
  // further down, removes it.
  EXPECT_TRUE(model.SignageSetting->SignageDirectionMapping);
  EXPECT_THAT(*model.SignageSetting->SignageDirectionMapping, IsEmpty());

  // The keys show three accepted forms: the exact name, the name in another case, and the number,
  // where 3 is Right.
  const auto signage = FromJson<SignageSetting>(R"({"SignageDirectionMapping": {
    "Forward": {"MinAngle": -30}, "left": {"MaxAngle": -30}, "3": {"GameObjectTag": "Right"}}})");
  EXPECT_THAT(*signage.SignageDirectionMapping,
              ElementsAre(Pair(SignageDirection::Forward, testing::_),
                          Pair(SignageDirection::Left, testing::_),
                          Pair(SignageDirection::Right, testing::_)));
  EXPECT_FALSE(
      FromJson<SignageSetting>(R"({"SignageDirectionMapping": null})").SignageDirectionMapping);
}

TEST(ConfigModelsTest, ModelTargetFiltersAreANewLiveViewOnEveryRead) {
  auto bound = FromJson<BoundTrackingFilterSettingDataModel>(R"({"ModelTargets": {"m": {}}})");
  const auto filters = bound.Filters();
  EXPECT_THAT(Entries(*filters), ElementsAre(Pair("m", &bound.ModelTargets->at("m"))));
  EXPECT_NE(bound.Filters(), filters);

  (*bound.ModelTargets)["n"];
  // The view was taken when the map held one entry, yet it counts 2 after "n" is added, so it
  // reads the map itself and holds no copy.
  EXPECT_EQ(filters->Count(), 2);
  EXPECT_EQ((*filters)["n"], &bound.ModelTargets->at("n"));
  IArFilter* found = nullptr;
  EXPECT_FALSE(filters->TryGetValue("o", found));
  EXPECT_EQ(found, nullptr);

  const BoundTrackingFilterSettingDataModel none;
  // The view comes from a temporary copy, which lives until the end of the full expression, so
  // Count() still has a model to read.
  EXPECT_EQ(BoundTrackingFilterSettingDataModel(none).Filters()->Count(), 0);
}

}  // namespace
}  // namespace miravo
