/*
 * Builds a storybook's settings by laying its merge steps, in list order, over the bookshelf's
 * base setting. A step is merged on JSON trees and read back into a new record, so the base, from
 * which the other storybooks start too, stays as it was.
 */
#include "content/config/BookShelfConfig.h"
#include "platform/core/base/Log.h"

namespace miravo {
namespace {

std::optional<ArrayMerge> ParseMergeType(const OptionalText& text) {
  if (!text) return std::nullopt;
  const auto mode = ParseEnum<ArrayMerge>(*text);
  // A number that names no mode is no mode.
  if (!mode || *mode < ArrayMerge::Concat || *mode > ArrayMerge::Merge) return std::nullopt;
  return mode;
}

JsonTree TreeOf(const Ref<StoryBookConfig>& config, std::string_view what) {
  if (!config) throw ArgumentError(Format("A storybook setting merge has no {0}.", what));
  return ToJsonTree(*config);
}

}  // namespace

Ref<StoryBookConfig> StoryBookConfigRetriever::GetStorybookSetting(const BookShelfConfig& bookShelf,
                                                                   std::string_view storybookId) {
  if (!bookShelf.Storybooks) return nullptr;
  const auto entry = bookShelf.Storybooks->find(storybookId);
  if (entry == bookShelf.Storybooks->end()) return nullptr;

  const auto& steps = entry->second.MergeSettings;
  // Without steps the caller gets the bookshelf's own base object, not a copy, so a change to it
  // would reach the other storybooks.
  Ref<StoryBookConfig> setting = bookShelf.BaseSetting;
  if (!steps) return setting;
  for (const auto& step : *steps) setting = MergeStoryBookConfig(step, setting);
  return setting;
}

Ref<StoryBookConfig> StoryBookConfigRetriever::MergeStoryBookConfig(
    const ConfigMergeSetting<StoryBookConfig>& mergeSetting,
    const Ref<StoryBookConfig>& baseSetting) {
  const auto mode = ParseMergeType(mergeSetting.MergeType);
  // A step without a usable mode is passed over before its data is looked at, so only a step that
  // really merges throws on missing data or a missing base.
  if (!mode) return baseSetting;

  const JsonTree base = TreeOf(baseSetting, "base setting");
  const JsonTree merged = base.MergedWith(TreeOf(mergeSetting.Data, "data"), *mode);
  auto result = Make<StoryBookConfig>(FromJsonTree<StoryBookConfig>(merged));
  Log::Info("Merged Storybook Setting: " + merged.ToString(JsonLayout::Indented));
  return result;
}

}  // namespace miravo
