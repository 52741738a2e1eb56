#pragma once

#include <string>

#include "platform/core/tasks/Event.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class DebugMenu;

/// Opens and closes the debug menu of builds that are not for production. Bound in the project's
/// container, so it lasts the whole run; the tab managers of the loaded scene listen to it.
class ICustomDebugger {
 public:
  virtual ~ICustomDebugger() = default;

  /// Opening makes a new menu; closing destroys it, and with it the tabs' contents. Either raises
  /// `OnToggleDebugMenu` afterwards. While no scene with a container is loaded, as during the
  /// storybook's download, opening does nothing.
  virtual void ToggleDebugMenu(bool isOn) = 0;
  virtual void ToggleDebugMenu() = 0;
  /// The open menu, or the last one made, which reads as empty once it is closed.
  virtual Ref<miravo::DebugMenu> DebugMenu() const = 0;
  /// True once a menu is open and placed, false once it is gone.
  virtual Event<bool>& OnToggleDebugMenu() = 0;
};

/// One page of the debug menu: a content object that the menu shows under the tab's button.
class IDebugTab {
 public:
  virtual ~IDebugTab() = default;

  /// The button's title, and the key under which the menu keeps the tab.
  virtual std::string TabName() const = 0;
  virtual SceneObject& TabObject() = 0;
  virtual void OnActivate() = 0;
  virtual void OnDeactivate() = 0;
};

}  // namespace miravo
