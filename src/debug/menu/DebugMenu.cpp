/*
 * Keeps the registered tabs by name, with their buttons in a list beside them; a button's object
 * carries its tab's name, which ties the two together. A click on a tab button and the choice made
 * at the start both end in `ShowContentPanel`, which switches the contents, stores the name,
 * recolours the buttons and then notifies the tabs. Tabs have to be registered before the start
 * for it to find them.
 */
#include "debug/menu/DebugMenu.h"

#include "foundation/utilities/Logger.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/graphics/Graphic.h"
#include "platform/widgets/text/Text.h"
#include "shell/composition/DiContainerSpawners.h"
#include "shell/storage/PrefsUtil.h"

namespace miravo {

void DebugMenu::Inject(const Injector& inject) {
  inject(_customDebugger, _resolver, _projectSpawner);
}

void DebugMenu::OnWake() {
  if (!_closeBtn) {
    Logger::Error(
        "DebugMenu: One or more essential UI components are not assigned in the Inspector!");
    return;
  }
  // Closing goes through the debugger, so its on/off state and its toggle event stay in step with
  // the window.
  _closeBtn->OnClick.Add(this, [this] { _customDebugger->ToggleDebugMenu(false); });
}

void DebugMenu::OnStart() {
  if (_debugTabs.empty() && !PrefsUtil::HasKey(FocusingTabKey)) return;
  // The first tab is only the fallback for a missing setting. With tabs A and B, no stored name
  // shows A and a stored B shows B, but a stored C ends in a warning and does not fall back to A.
  const std::string first = _debugTabs.empty() ? std::string() : _debugTabs.begin()->first;
  ShowTabByName(PrefsUtil::GetString(FocusingTabKey, first));
}

void DebugMenu::OnDestroy() {
  // The handlers capture `this`, so they must not outlive the menu.
  for (const auto& button : _tabButtons) {
    if (button) button->OnClick.RemoveAll(this);
  }
  if (_closeBtn) _closeBtn->OnClick.RemoveAll(this);
}

bool DebugMenu::RegisterDebugTab(const Ref<IDebugTab>& tab) {
  if (!tab) {
    Logger::Error("DebugMenu: Attempted to register a null debug tab.");
    return false;
  }
  const std::string name = tab->TabName();
  if (_debugTabs.contains(name)) {
    Logger::Warn("DebugMenu: A debug tab with the title '" + name + "' is already registered.");
    return false;
  }
  // Each refusal comes before anything is made or moved, so a refused tab gets no button and its
  // content stays with the caller.
  if (!_tabButtonTemplate || !_tabParent || !_contentParent) {
    Logger::Error(
        "DebugMenu: One or more essential UI components are not assigned in the Inspector!");
    return false;
  }
  const Ref<SceneObject> object =
      _projectSpawner->InstantiatePrefab(_tabButtonTemplate->Owner(), _tabParent);
  // `MarkShown` compares this name with the shown tab's, so it has to equal the key in
  // `_debugTabs`.
  object->SetName(name);
  object->SetActive(true);
  const auto button = object->GetComponent<Button>();
  button->OnClick.Add(this, [this, tab] { ShowContentPanel(tab); });
  if (const auto label = object->GetComponentInChildren<Text>(Inactive::Included)) {
    label->SetText(name);
  }
  _tabButtons.push_back(button);

  tab->TabObject().SetParent(_contentParent, Keep::LocalPlacement);
  _debugTabs[name] = tab;
  return true;
}

void DebugMenu::ShowTabByName(const std::string& name) {
  const auto found = _debugTabs.find(name);
  if (found == _debugTabs.end()) {
    return Logger::Warn("DebugMenu: No debug tab found with the name '" + name + "'.");
  }
  ShowContentPanel(found->second);
}

void DebugMenu::ShowContentPanel(const Ref<IDebugTab>& tab) {
  const std::string shown = tab->TabName();
  for (const auto& [name, each] : _debugTabs) each->TabObject().SetActive(name == shown);
  PrefsUtil::SetString(FocusingTabKey, shown, true);
  MarkShown(shown);
  tab->OnActivate();
  // The shown tab is activated before the others are deactivated, and those hear it even if they
  // were not showing. Choosing B among A, B and C calls B's `OnActivate`, then `OnDeactivate` on A
  // and C.
  for (const auto& [name, each] : _debugTabs) {
    if (name != shown) each->OnDeactivate();
  }
}

void DebugMenu::MarkShown(std::string_view name) {
  for (const auto& button : _tabButtons) {
    if (!button) continue;
    const bool isShown = button->Owner().Name() == name;
    if (const auto face = button->Owner().GetComponent<Graphic>()) {
      face->SetColor(isShown ? _shownTabColor : _otherTabColor);
    }
    if (const auto label = button->Owner().GetComponentInChildren<Text>(Inactive::Included)) {
      label->SetColor(isShown ? _shownLabelColor : _otherLabelColor);
    }
  }
}

std::vector<std::string> DebugMenu::TabNames() const {
  std::vector<std::string> names;
  for (const auto& [name, tab] : _debugTabs) names.push_back(name);
  return names;
}

void DebugMenu::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("closeBtn", _closeBtn);
  fields("tabParent", _tabParent);
  fields("tabButtonTemplate", _tabButtonTemplate);
  fields("contentParent", _contentParent);
  fields("shownTabColor", _shownTabColor);
  fields("otherTabColor", _otherTabColor);
  fields("shownLabelColor", _shownLabelColor);
  fields("otherLabelColor", _otherLabelColor);
}

}  // namespace miravo
