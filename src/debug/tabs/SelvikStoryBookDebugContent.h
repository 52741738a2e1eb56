#pragma once

#include <vector>

#include "debug/tabs/StoryBookDebugTab.h"

namespace miravo {

class AreaTargetDebugPolygonSettingPanel;
class IDebuggableAreaTarget;
class IDiContainerResolver;
class Toggle;

/// The venue's page: shows and hides the live area target's debug polygon, with its toggle or the
/// P key, and offers an editor for each piece of the polygon that may be moved. Without a live
/// area target the toggle is hidden and the page does nothing.
class SelvikStoryBookDebugContent final : public StoryBookDebugContent {
 public:
  void ToggleDebugPolygon();
  void ToggleDebugPolygon(bool isOn);

  const std::vector<Ref<AreaTargetDebugPolygonSettingPanel>>& SettingPanels() const {
    return _debugPolygonSettingPanels;
  }

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  /// The scene's area target, when it is the venue's.
  Ref<IDebuggableAreaTarget> FindAreaTarget() const;
  Task<> SetUpEditors(Ref<IDebuggableAreaTarget> target);

  Ref<Toggle> _debugPolygonToggle;
  Ref<AreaTargetDebugPolygonSettingPanel> _settingPanelTemplate;
  Ref<SceneObject> _settingPanelParent;

  Ref<IDiContainerResolver> _resolver;
  Ref<ISceneContextDiContainerSpawner> _spawner;

  Ref<IDebuggableAreaTarget> _currentAreaTarget;
  std::vector<Ref<AreaTargetDebugPolygonSettingPanel>> _debugPolygonSettingPanels;
};

}  // namespace miravo
