#pragma once

#include <string>
#include <string_view>

#include "debug/menu/ICustomDebugger.h"
#include "platform/inject/Injector.h"

namespace miravo {

class IStoryBookConfig;
class ISceneContextDiContainerSpawner;
class Text;

/// A storybook's own page of debug tools, made from the first template among the built-in
/// resources under "Prefabs/" + the storybook's world name whose root carries one.
class StoryBookDebugContent : public Component, public IInjectable {
 public:
  /// The storybook's world name.
  virtual std::string Title() const;

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  /// Shows the title, where the template has a text for it.
  void OnStart() override;

  Ref<IStoryBookConfig> StoryBookConfig;

 private:
  Ref<Text> _titleText;
};

/// The page of a storybook that has none of its own.
class DefaultStoryBookDebugContent final : public StoryBookDebugContent {};

/// The tab titled with the running storybook's world name, showing that storybook's debug content,
/// or the tab's own fallback when the storybook has none.
class StoryBookDebugTab : public Component, public IInjectable, public IDebugTab {
 public:
  static constexpr std::string_view ContentFolder = "Prefabs/";

  std::string TabName() const override;
  SceneObject& TabObject() override { return Owner(); }
  void OnActivate() override;
  void OnDeactivate() override;

  /// Found on first need, and hidden then.
  Ref<StoryBookDebugContent> DebugContent();

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 private:
  Ref<StoryBookDebugContent> FindDebugContent();

  Ref<StoryBookDebugContent> _fallbackDebugContent;
  Ref<IStoryBookConfig> _storyBookConfig;
  Ref<ISceneContextDiContainerSpawner> _spawner;
  Ref<StoryBookDebugContent> _debugContent;
  bool _isInitialized = false;
};

}  // namespace miravo
