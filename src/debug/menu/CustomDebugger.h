#pragma once

#include <string_view>

#include "content/resources/UiComponent.h"
#include "debug/menu/ICustomDebugger.h"
#include "platform/inject/Service.h"
#include "platform/scene/templates/Template.h"
#include "shell/composition/DiContainerSpawners.h"

namespace miravo {

/// Opens the debug menu with three fingers at once or the '=' key, and closes it the same way.
/// Holding three fingers toggles once; the gesture is armed again when a finger lifts. The menu
/// is made through the loaded scene's container, placed under the panel root, and closed when that
/// scene unloads, since its tabs belong to it; without such a scene the gesture does nothing. A
/// production build does nothing, even if bound.
class CustomDebugger : public Service<ICustomDebugger, IInitializable, ITickable> {
 public:
  static constexpr std::string_view MenuTemplatePath = "Prefabs/DebugMenu/DebugMenu";

  CustomDebugger(Ref<ISceneContextDiContainerSpawner> spawner, Ref<UiComponent> uiComponent);
  ~CustomDebugger() override;

  void ToggleDebugMenu(bool isOn) override;
  void ToggleDebugMenu() override { ToggleDebugMenu(!_isDebugMenuOn); }
  Ref<miravo::DebugMenu> DebugMenu() const override { return _debugMenu; }
  Event<bool>& OnToggleDebugMenu() override { return _onToggleDebugMenu; }

  void Initialize() override;
  void Tick() override;

 private:
  void CloseWithTheScene();

  Ref<ISceneContextDiContainerSpawner> _spawner;
  Ref<UiComponent> _uiComponent;
  bool _isProduction;
  bool _isDebugMenuOn = false;
  /// The gesture may toggle.
  bool _touchCountZero = true;
  Ref<miravo::DebugMenu> _debugMenu;
  Ref<Template> _menuTemplate;
  Event<bool> _onToggleDebugMenu;
};

}  // namespace miravo
