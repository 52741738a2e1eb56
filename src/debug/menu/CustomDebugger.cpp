#include "debug/menu/CustomDebugger.h"

#include <algorithm>

#include "content/resources/UiComponent.h"
#include "debug/menu/DebugMenu.h"
#include "foundation/utilities/Logger.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/widgets/input/Input.h"
#include "platform/widgets/layout/RectTransform.h"
#include "shell/composition/DiContainerSpawners.h"
#include "shell/settings/AppSymbols.h"

namespace miravo {

CustomDebugger::CustomDebugger(Ref<ISceneContextDiContainerSpawner> spawner,
                               Ref<UiComponent> uiComponent)
    : _spawner(std::move(spawner)),
      _uiComponent(std::move(uiComponent)),
      // The build settings hold for the whole run; reading them once spares a file a frame.
      _isProduction(AppSymbols::Environment() == EnvironmentEnum::PRODUCTION) {
  AppWide<SceneManager>().OnSceneUnloading.Add(this, &CustomDebugger::CloseWithTheScene);
}

CustomDebugger::~CustomDebugger() {
  if (auto* const scenes = FindAppWide<SceneManager>()) {
    scenes->OnSceneUnloading.Remove(this, &CustomDebugger::CloseWithTheScene);
  }
}

void CustomDebugger::Initialize() {
  _menuTemplate = Resources().Find<Template>(MenuTemplatePath);
  if (!_menuTemplate) {
    Logger::Error("CustomDebugger: there is no menu template at " + std::string(MenuTemplatePath));
  }
}

void CustomDebugger::ToggleDebugMenu(bool isOn) {
  // The menu's tabs come from the storybook scene's container; before that scene is loaded there
  // is nothing to show them in.
  if (isOn && !FindSceneContext()) return;
  if (_debugMenu) _debugMenu->Owner().Destroy();
  if (isOn) {
    if (!_menuTemplate) throw InvalidOperationError("The debug menu's template is not loaded.");
    const auto menu = _spawner->InstantiatePrefab(*_menuTemplate);
    menu->SetName(_menuTemplate->Root().Name());
    menu->SetParent(_uiComponent->PanelRoot->Owner(), Keep::LocalPlacement);
    _debugMenu = menu->GetComponent<miravo::DebugMenu>();
  }
  _isDebugMenuOn = isOn;
  _onToggleDebugMenu.RaiseAndLogErrors(isOn);
}

void CustomDebugger::Tick() {
  if (_isProduction) return;
  const Input& input = AppWide<Input>();
  const auto touches = input.Touches();
  const auto down = std::ranges::count_if(touches, &Finger::IsDown);
  if (down == 3 && _touchCountZero) {
    _touchCountZero = false;
    ToggleDebugMenu();
  }
  if (input.KeyWentDown(Key::Equals)) ToggleDebugMenu();
  // The mouse is finger 0, so its button going up counts as well.
  const bool firstEnded = !touches.empty() && !touches.front().IsDown();
  const bool mouseUp = std::ranges::any_of(
      touches, [](const Finger& finger) { return finger.id == 0 && !finger.IsDown(); });
  if (firstEnded || mouseUp) _touchCountZero = true;
}

void CustomDebugger::CloseWithTheScene() {
  if (_isDebugMenuOn) ToggleDebugMenu(false);
}

}  // namespace miravo
