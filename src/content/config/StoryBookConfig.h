#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/wildcards/Wildcards.h"
#include "gameplay/porta/IPortaConfig.h"
#include "platform/inject/Service.h"

namespace miravo {

using TextMap = OrderedMap<std::string, std::string>;
using OptionalText = std::optional<std::string>;

/// The opt-in modules of a storybook, and the other storybooks whose bundles it needs.
struct DependenciesSetting {
  std::optional<std::vector<std::string>> BindingModules;
  std::optional<std::vector<std::string>> AssetBundles;

  MIRAVO_FIELDS(BindingModules, AssetBundles)
};

/// Paths of built-in resources.
struct ResourcesDbModel : IWildcardable {
  OptionalText ResourceDownloadCanvasPath;
  /// The fallback localisation files: this, then the language's name.
  OptionalText LocalizationPath;

  MIRAVO_FIELDS(ResourceDownloadCanvasPath, LocalizationPath)
};

/// The blank background behind the panels.
struct BackgroundImageSetting : IWildcardable {
  OptionalText Image;
  /// A draw mode of an image: Simple, Sliced, Tiled or Filled.
  OptionalText Type;
  /// An HTML colour that tints the image.
  OptionalText ColorHex;

  MIRAVO_FIELDS(Image, Type, ColorHex)
};

/// Where the templates of a kind of screen are.
class IUiPathDbDataModel {
 public:
  virtual ~IUiPathDbDataModel() = default;
  /// With "Get", since the records that implement it hold a field of the bare name.
  virtual const OptionalText& GetPrefix() const = 0;
  /// The template path below the prefix; empty when the key has none.
  virtual std::string GetPath(std::string_view type) const = 0;
};

struct UiModel : IUiPathDbDataModel, IWildcardable {
  OptionalText Prefix;
  std::optional<TextMap> PrefabMapping;

  const OptionalText& GetPrefix() const override { return Prefix; }
  std::string GetPath(std::string_view type) const override;

  MIRAVO_FIELDS(Prefix, PrefabMapping)
};

/// The chosen storybook's settings, merged and with their wildcards replaced. Read-only once the
/// storybook is chosen.
class IStoryBookConfig {
 public:
  virtual ~IStoryBookConfig() = default;

  virtual const std::optional<WildcardTable>& Wildcards() const = 0;
  /// The storybook's folder on the content server and in local storage.
  virtual const OptionalText& ArWorldName() const = 0;
  /// Begins the key of the per-storybook stored record.
  virtual const OptionalText& StorySettingPathPrefix() const = 0;
  /// Begins the key of the device-wide stored record.
  virtual const OptionalText& DeviceSettingPathPrefix() const = 0;
  virtual const Ref<DependenciesSetting>& Dependencies() const = 0;
  /// With "Get", since a member of a type's name would hide the type in the class.
  virtual const Ref<ResourcesDbModel>& GetResourcesDbModel() const = 0;
  virtual const Ref<BackgroundImageSetting>& ResourcesBgSetting() const = 0;
  /// From the scene keys "MAIN_MENU", "LOADING_SCENE", "AR_LENS_VIEW" and "CLIENT_START".
  virtual const std::optional<TextMap>& SceneMapping() const = 0;
  virtual const Ref<UiModel>& PreDownloadUiModel() const = 0;
  virtual const Ref<UiModel>& ToastUiModel() const = 0;
  /// With "Get", as `GetResourcesDbModel`.
  virtual const Ref<UiModel>& GetUiModel() const = 0;
};

/// The storybook's world name, which comes from the server and goes into keys: throws
/// `KeyOutsideRootError` unless it names one folder.
std::string_view WorldFolderOf(const IStoryBookConfig& config);

/// The storybook to use instead when this one's conditions do not hold.
class IFallBackableStoryBookConfig : public IPortaConfig {
 public:
  using Extends = TypeList<IPortaConfig>;

  virtual const OptionalText& FallBackArWorldName() const = 0;
  virtual void SetFallBackArWorldName(OptionalText name) = 0;
};

/// A storybook's settings as the bookshelf gives them. Absent keys stay absent: the record sets no
/// defaults of its own.
class StoryBookConfig final : public IStoryBookConfig,
                              public IWildcardConfig,
                              public IWildcardable,
                              public IFallBackableStoryBookConfig {
 public:
  const std::optional<WildcardTable>& Wildcards() const override { return _wildcards; }
  const OptionalText& ArWorldName() const override { return _arWorldName; }
  const OptionalText& StorySettingPathPrefix() const override { return _storySettingPathPrefix; }
  const OptionalText& DeviceSettingPathPrefix() const override { return _deviceSettingPathPrefix; }
  const Ref<DependenciesSetting>& Dependencies() const override { return _dependencies; }
  const Ref<ResourcesDbModel>& GetResourcesDbModel() const override { return _resourcesDbModel; }
  const Ref<BackgroundImageSetting>& ResourcesBgSetting() const override {
    return _resourcesBgSetting;
  }
  const std::optional<TextMap>& SceneMapping() const override { return _sceneMapping; }
  const Ref<UiModel>& PreDownloadUiModel() const override { return _preDownloadUiModel; }
  const Ref<UiModel>& ToastUiModel() const override { return _toastUiModel; }
  const Ref<UiModel>& GetUiModel() const override { return _uiModel; }

  const OptionalText& FallBackArWorldName() const override { return _fallBackArWorldName; }
  void SetFallBackArWorldName(OptionalText name) override {
    _fallBackArWorldName = std::move(name);
  }
  const std::optional<std::vector<JsonTree>>& Conditions() const override { return _conditions; }
  void SetConditions(std::optional<std::vector<JsonTree>> conditions) override {
    _conditions = std::move(conditions);
  }

  /// The properties under their keys, in the file's order.
  void Fields(auto& visit) {
    visit("Wildcards", _wildcards);
    visit("ArWorldName", _arWorldName);
    visit("StorySettingPathPrefix", _storySettingPathPrefix);
    visit("DeviceSettingPathPrefix", _deviceSettingPathPrefix);
    visit("Dependencies", _dependencies);
    visit("ResourcesDbModel", _resourcesDbModel);
    visit("ResourcesBgSetting", _resourcesBgSetting);
    visit("SceneMapping", _sceneMapping);
    visit("PreDownloadUiModel", _preDownloadUiModel);
    visit("ToastUiModel", _toastUiModel);
    visit("UiModel", _uiModel);
    visit("FallBackArWorldName", _fallBackArWorldName);
    visit("Conditions", _conditions);
  }

 private:
  std::optional<WildcardTable> _wildcards;
  OptionalText _arWorldName;
  OptionalText _storySettingPathPrefix;
  OptionalText _deviceSettingPathPrefix;
  Ref<DependenciesSetting> _dependencies;
  Ref<ResourcesDbModel> _resourcesDbModel;
  Ref<BackgroundImageSetting> _resourcesBgSetting;
  std::optional<TextMap> _sceneMapping;
  Ref<UiModel> _preDownloadUiModel;
  Ref<UiModel> _toastUiModel;
  Ref<UiModel> _uiModel;
  OptionalText _fallBackArWorldName;
  std::optional<std::vector<JsonTree>> _conditions;
};

}  // namespace miravo
