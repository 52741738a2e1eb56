#pragma once

#include <string>

#include "content/config/ArConfigModels.h"
#include "gameplay/actions/IEventActionRouter.h"
#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class Container;
class IPorta;
class MethodList;

/// One configured action: its name for the router, its parameter, and the conditions under which
/// it may run. An action without conditions always may.
class TriggerAction : public Conditioned {
 public:
  std::string ActionType;
  EventActionParam ActionParam;

  /// Whether it names an action at all.
  bool IsSet() const { return !ActionType.empty(); }

  void Fields(auto& visit) {
    visit("ActionType", ActionType);
    visit("ActionParam", ActionParam);
    visit("Conditions", _conditions);
  }
};

/// Runs configured actions without code: when its object wakes, starts, is enabled or disabled,
/// each when its flag is set, and when a control or a clip calls `DoAction`. An event without an
/// action of its own runs the default one. An action whose conditions do not hold is logged and
/// skipped, and then the default does not run in its place.
///
/// Refusals are log lines; nothing is thrown to the caller. Several events may be under way at
/// once; their actions reach the router as their conditions are settled.
class EventActionHook : public Component, public IInjectable {
 public:
  /// Each of these is empty, or has no name, unless the template sets it.
  Ref<TriggerAction> defaultAction;
  Ref<TriggerAction> awakeAction;
  Ref<TriggerAction> startAction;
  Ref<TriggerAction> enableAction;
  Ref<TriggerAction> disableAction;
  bool triggerOnAwake = false;
  bool triggerOnStart = false;
  bool triggerOnEnable = false;
  bool triggerOnDisable = false;
  Ref<SceneObject> GameoObjectToDestroy;

  /// Both return at once, and the action runs on.
  void DoAction();
  /// Destroys `GameoObjectToDestroy` once the default action has been handed to the router, or
  /// refused.
  void DoActionAndDestroy();

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Task<> ExecuteAction(Ref<TriggerAction> action);
  Task<> ProcessEvent(bool isTriggered, Ref<TriggerAction> action);
  Task<> ExecuteAndDestroy();

  Ref<IEventActionRouter> _router;
  Ref<IPorta> _porta;
  Ref<Container> _container;
};

}  // namespace miravo
