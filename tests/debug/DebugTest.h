#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/ContentComponents.h"
#include "debug/menu/CustomDebugger.h"
#include "debug/menu/DebugMenu.h"
#include "debug/menu/DebugMenuComponents.h"
#include "debug/tabs/DebugTabComponents.h"
#include "platform/device/Phone.h"
#include "platform/inject/Scopes.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/input/Input.h"
#include "platform/widgets/text/Text.h"
#include "shell/ShellComponents.h"
#include "shell/storage/PrefsUtil.h"
#include "support/AppTest.h"

namespace miravo {

/// What the scene of a debug test binds besides what a test adds.
struct DebugSceneBindings {
  std::function<void(Container&)> install;
};

/// Binds the services that the test chose into the scene.
class DebugSceneInstaller : public Installer {
 public:
  void InstallBindings(Container& container) override {
    if (const auto& install = AppWide<DebugSceneBindings>().install) install(container);
  }
};

/// The project as the module composes it, with its root installer, under a panel root; and a
/// scene whose context binds what `Scene` is given.
class DebugTest : public AppTest {
 protected:
  DebugTest() {
    AppWide<Phone>().persistentDataPath = Folder() / "files";
    std::filesystem::create_directories(AppWide<Phone>().persistentDataPath);
    RegisterWidgetComponents();
    RegisterContentComponents();
    RegisterShellComponents();
    RegisterDebugMenuComponents();
    RegisterDebugTabComponents();
    AppWide<ComponentRegistry>().Add<DebugSceneInstaller>();
    WriteFile("Project.prefab", R"({"Context": {}, "RootInstaller": {"_uiComponent": "."},
      "UiComponent": {"PanelRoot": "Panels"},
      "children": [{"name": "Panels", "Canvas": {}, "CanvasScaler": {}, "GraphicRaycaster": {}}]})");
    AppWide<Scopes>().OpenProject(*Resources().Load<Template>("Project"));
  }

  /// Loads a scene whose context runs `install`.
  void Scene(std::function<void(Container&)> install) {
    AppWide<DebugSceneBindings>().install = std::move(install);
    LoadScene(R"([{"name": "SceneContext", "Context": {}, "DebugSceneInstaller": {}}])");
    RunFrames();
  }

  static Ref<ICustomDebugger> Debugger() {
    return AppWide<Scopes>().Project()->Resolve<ICustomDebugger>();
  }

  static Ref<DebugMenu> Menu() { return Debugger()->DebugMenu(); }

  static void Fingers(int count) {
    for (int finger = 0; finger < count; ++finger) {
      AppWide<Input>().Touch(finger, TouchPhase::Began, {10.0f + 20 * finger, 10});
    }
  }

  static void Lift(int finger) {
    AppWide<Input>().Touch(finger, TouchPhase::Ended, {10.0f + 20 * finger, 10});
  }

  static void PressKey(Key key) {
    AppWide<Input>().KeyDown(key);
    RunFrames();
    AppWide<Input>().KeyUp(key);
    RunFrames();
  }

  /// The first object of that name at or below the root, active or not.
  static Ref<SceneObject> Named(SceneObject& root, const std::string& name) {
    Ref<SceneObject> found;
    root.Walk(Inactive::Included, [&](SceneObject& object) {
      if (!found && object.Name() == name) found = &object;
    });
    return found;
  }

  /// Clicks a button below the menu by its object's name.
  static void Click(const std::string& name) {
    const auto object = Named(Menu()->Owner(), name);
    if (!object) throw KeyNotFoundError("The menu has no '" + name + "'.");
    object->GetComponent<Button>()->OnClick.Raise();
    RunFrames();
  }
};

}  // namespace miravo
