#pragma once

#include <algorithm>
#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/base/Log.h"
#include "platform/inject/Injector.h"
#include "platform/scene/SceneObject.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/EventTrigger.h"

namespace miravo {

class AppLifeCycleManager;
class IAssetBundleManager;
class IAssetLoader;
class IStoryBookConfig;
class IUIManager;

/// The base of every screen that the panel stack opens: a component on the root of a stored UI
/// template, injected when the stack makes it. The stack calls the hooks; an override of `OnClose`
/// ends by calling the base's, which removes the listeners added here and destroys the panel.
class UIPanel : public Component, public IInjectable {
 public:
  /// The template name, with "_N" when several may be stacked.
  const std::string& Id() const { return _id; }
  void SetId(std::string id) { _id = std::move(id); }

  /// After `Setup`, before the panel is pushed.
  virtual Task<> OnOpen();
  /// Every frame while stacked.
  virtual void OnTick() {}
  /// Before `OnOpen`, and only when the panel is shown with user data.
  virtual void Setup(std::any data);
  /// Another panel is about to be shown over this one.
  virtual Task<> OnLeaveForeground();
  /// This panel is the top again after a close.
  virtual Task<> OnReEnterForeground();
  /// Stops the routines that the panel hosts, removes the listeners added through this class and
  /// destroys the panel's object, at the end of the frame.
  virtual Task<> OnClose();

  void Inject(const Injector& inject) override;

 protected:
  /// Gives the button this one action, added by code, in place of any that code gave it before;
  /// the calls wired on the template stay. An empty button is ignored. The action is a lambda or
  /// a method of the panel's own class, such as `&ErrorUIPanel::OnYes`, const or not.
  template <class Function>
  void AddButtonOnClickListener(const Ref<Button>& button, Function action) {
    if (!Record(_allButton, button)) return;
    button->OnClick.Clear();
    button->OnClick.Add(OwnerOf<Function>(), std::move(action));
  }

  /// Appends an entry to the trigger; `OnClose` takes all of its entries away. An empty trigger
  /// is ignored. The action is as for buttons, and may take the pointer event.
  template <class Function>
  void AddOnPointerDownEventListener(const Ref<EventTrigger>& trigger, Function action) {
    AddPointerListener(trigger, PointerEventType::PointerDown, std::move(action));
  }
  template <class Function>
  void AddOnPointerUpEventListener(const Ref<EventTrigger>& trigger, Function action) {
    AddPointerListener(trigger, PointerEventType::PointerUp, std::move(action));
  }

  /// The `T` of the object at a path below the panel such as "Container/SafeArea/Title"; empty,
  /// with a warning, when nothing is there, and empty without one when the object has no `T`.
  template <class T>
  Ref<T> BindUiObj(std::string_view path) const {
    const Ref<SceneObject> found = Owner().Find(path);
    if (!found) {
      Log::Warning("Cannot find object with path: " + std::string(path));
      return nullptr;
    }
    return found->GetComponent<T>();
  }

  /// Leaves the storybook for the host app, without waiting; for home buttons.
  void NavigateToBaseApp();

  Ref<IUIManager> UIManager;
  Ref<miravo::AppLifeCycleManager> AppLifeCycleManager;
  Ref<IAssetBundleManager> AssetBundleManager;
  Ref<IAssetLoader> AssetLoader;
  Ref<IStoryBookConfig> StoryBookConfig;

 private:
  template <class Member>
  struct ClassOf;
  template <class Type, class Class>
  struct ClassOf<Type Class::*> {
    using type = Class;
  };

  /// A method is called on the class that declares it; any other function is owned by the panel.
  template <class Function>
  auto* OwnerOf() {
    if constexpr (std::is_member_function_pointer_v<Function>) {
      return static_cast<typename ClassOf<Function>::type*>(this);
    } else {
      return this;
    }
  }

  template <class Function>
  void AddPointerListener(const Ref<EventTrigger>& trigger, PointerEventType type,
                          Function action) {
    if (Record(_allEventTrigger, trigger)) {
      trigger->Add(type, OwnerOf<Function>(), std::move(action));
    }
  }

  /// False for an empty one; each is recorded once.
  template <class T>
  static bool Record(std::vector<Ref<T>>& recorded, const Ref<T>& item) {
    if (!item) return false;
    if (std::ranges::find(recorded, item) == recorded.end()) recorded.push_back(item);
    return true;
  }

  std::string _id;
  std::vector<Ref<Button>> _allButton;
  std::vector<Ref<EventTrigger>> _allEventTrigger;
};

}  // namespace miravo
