#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/config/StoryBookConfig.h"

namespace miravo {

/// One step of a storybook's settings: the partial settings to lay over those before, and how their
/// arrays combine with the arrays there. `MergeType` is "Concat", "Union", "Replace" or "Merge", in
/// that case, or the mode's number; any other text makes the step do nothing.
template <class T>
struct ConfigMergeSetting {
  OptionalText MergeType;
  /// Only its keys with values take effect.
  Ref<T> Data;

  MIRAVO_FIELDS(MergeType, Data)
};

/// One storybook of the bookshelf.
struct StorybookMergeConfig {
  /// The host's world ids that choose this storybook.
  std::optional<std::vector<std::string>> VantorEntryIds;
  /// Laid over the base setting in order; none means the base setting as it is.
  std::optional<std::vector<ConfigMergeSetting<StoryBookConfig>>> MergeSettings;

  MIRAVO_FIELDS(VantorEntryIds, MergeSettings)
};

/// Every storybook of an app version, each as steps over one shared base setting.
struct BookShelfConfig {
  /// By storybook name, in the file's order, which is the order of the search for a world id.
  std::optional<OrderedMap<std::string, StorybookMergeConfig>> Storybooks;
  Ref<StoryBookConfig> BaseSetting;

  MIRAVO_FIELDS(Storybooks, BaseSetting)
};

/// Builds one storybook's settings from the bookshelf.
class StoryBookConfigRetriever {
 public:
  /// The storybook of this exact name, or null when the bookshelf has none. An entry without steps
  /// gives the base setting itself. Throws `ArgumentError` when a step that applies has no data, or
  /// the bookshelf no base setting to apply it to.
  static Ref<StoryBookConfig> GetStorybookSetting(const BookShelfConfig& bookShelf,
                                                  std::string_view storybookId);

  /// The base with the step laid over it, as a new object; the base itself when the step's mode
  /// names none.
  static Ref<StoryBookConfig> MergeStoryBookConfig(
      const ConfigMergeSetting<StoryBookConfig>& mergeSetting,
      const Ref<StoryBookConfig>& baseSetting);
};

}  // namespace miravo
