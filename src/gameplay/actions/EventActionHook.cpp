/*
 * Turns the lifecycle events of a scene object, and calls bound from a scene, into named actions
 * for the router. The four lifecycle callbacks give their flag and their own action to
 * ProcessEvent, which chooses between that action and the default one, while DoAction and
 * DoActionAndDestroy go straight to the default. Both routes lead to ExecuteAction, which checks
 * the router, the name and the conditions in that order, then hands over without awaiting the
 * handler.
 */
#include "gameplay/actions/EventActionHook.h"

#include "gameplay/porta/IPorta.h"
#include "platform/core/base/Log.h"
#include "platform/inject/Container.h"
#include "platform/scene/templates/Wiring.h"

namespace miravo {
namespace {

constexpr std::string_view kNotFulfilled = "Porta Condition is not fulfilled.";

// A null action and one with an empty name count alike as not set.
bool IsSet(const Ref<TriggerAction>& action) { return action && action->IsSet(); }

}  // namespace

void EventActionHook::DoAction() { ExecuteAction(defaultAction).Forget(); }

void EventActionHook::DoActionAndDestroy() { ExecuteAndDestroy().Forget(); }

Task<> EventActionHook::ExecuteAndDestroy() {
  co_await ExecuteAction(defaultAction);
  // The wait above ends at the hand-over to the router, not with the handler, so the object may be
  // destroyed while its action still runs.
  if (GameoObjectToDestroy) GameoObjectToDestroy->Destroy();
}

Task<> EventActionHook::ExecuteAction(Ref<TriggerAction> action) {
  if (!_router) co_return Log::Error("EventActionRouter is not injected.");
  if (!IsSet(action)) co_return Log::Error("Action is not set or invalid.");
  if (!co_await _porta->IsValid(_container, action)) co_return Log::Info(kNotFulfilled);
  _router->DoAction(action->ActionType, action->ActionParam).Forget();
}

Task<> EventActionHook::ProcessEvent(bool isTriggered, Ref<TriggerAction> action) {
  if (!isTriggered) co_return;
  if (!_porta) throw InvalidOperationError("EventActionHook: no condition evaluator is injected.");
  if (!co_await _porta->IsValid(_container, action)) co_return Log::Info(kNotFulfilled);
  // ExecuteAction evaluates the conditions again for this action; the default action below is
  // checked there against conditions of its own.
  if (IsSet(action)) co_return co_await ExecuteAction(action);
  ExecuteAction(defaultAction).Forget();
}

void EventActionHook::OnWake() { ProcessEvent(triggerOnAwake, awakeAction).Forget(); }
void EventActionHook::OnStart() { ProcessEvent(triggerOnStart, startAction).Forget(); }
void EventActionHook::OnEnable() { ProcessEvent(triggerOnEnable, enableAction).Forget(); }
void EventActionHook::OnDisable() { ProcessEvent(triggerOnDisable, disableAction).Forget(); }

void EventActionHook::Inject(const Injector& inject) {
  inject.Optional(_router);
  inject.Optional(_porta);
  inject(_container);
}

void EventActionHook::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("defaultAction", defaultAction);
  fields("awakeAction", awakeAction);
  fields("startAction", startAction);
  fields("enableAction", enableAction);
  fields("disableAction", disableAction);
  fields("triggerOnAwake", triggerOnAwake);
  fields("triggerOnStart", triggerOnStart);
  fields("triggerOnEnable", triggerOnEnable);
  fields("triggerOnDisable", triggerOnDisable);
  fields("GameoObjectToDestroy", GameoObjectToDestroy);
}

void EventActionHook::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("DoAction", this, &EventActionHook::DoAction);
  methods("DoActionAndDestroy", this, &EventActionHook::DoActionAndDestroy);
}

}  // namespace miravo
