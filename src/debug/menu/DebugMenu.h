#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "debug/menu/ICustomDebugger.h"
#include "platform/core/base/OrderedMap.h"
#include "platform/inject/Injector.h"
#include "shell/composition/IDiContainerResolver.h"

namespace miravo {

class Button;
class IProjectContextDiContainerSpawner;

/// The debug menu's window: a row of tab buttons over the content of the tab shown. Tab managers
/// register their tabs while it opens; when it starts it shows the tab last shown, which it keeps
/// in the stored settings, or else the first registered. The template sets:
///
///     "DebugMenu": {
///       "closeBtn": "Window/Header/Close",
///       "tabParent": "Window/Tabs",            // where tab buttons go
///       "tabButtonTemplate": "Templates/Tab",  // an inactive button with a text below it
///       "contentParent": "Window/Content",
///       "shownTabColor": "#5b3fd1",            // the button of the tab shown, and the others,
///       "otherTabColor": "#f3eefc",            // with their labels
///       "shownLabelColor": "#ffffff",
///       "otherLabelColor": "#22194a"
///     }
class DebugMenu : public Component, public IInjectable {
 public:
  static constexpr std::string_view FocusingTabKey = "DebugMenuFocusingTab";

  /// Adds a button for the tab and moves its content under the menu. No tab, or one of a name that
  /// is registered already, is refused with an error or a warning, and gives false.
  bool RegisterDebugTab(const Ref<IDebugTab>& tab);
  /// A name that no tab has leaves everything as it is, with a warning.
  void ShowTabByName(const std::string& name);
  /// Shows exactly that tab's content, stores its name and tells every tab.
  void ShowContentPanel(const Ref<IDebugTab>& tab);

  /// From the container of the scene that the menu was opened in; empty when it has none.
  template <class T>
  Ref<T> TryResolve() {
    return _resolver ? _resolver->TryResolve<T>(Owner(), ContainerSource::Scene) : nullptr;
  }

  /// In registration order.
  std::vector<std::string> TabNames() const;

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void MarkShown(std::string_view name);

  Ref<Button> _closeBtn;
  Ref<SceneObject> _tabParent;
  Ref<Button> _tabButtonTemplate;
  Ref<SceneObject> _contentParent;
  Color _shownTabColor = {0.357f, 0.247f, 0.82f, 1};
  Color _otherTabColor = {1, 1, 1, 0.08f};
  Color _shownLabelColor;
  Color _otherLabelColor;

  Ref<ICustomDebugger> _customDebugger;
  Ref<IDiContainerResolver> _resolver;
  Ref<IProjectContextDiContainerSpawner> _projectSpawner;

  OrderedMap<std::string, Ref<IDebugTab>> _debugTabs;
  std::vector<Ref<Button>> _tabButtons;
};

}  // namespace miravo
