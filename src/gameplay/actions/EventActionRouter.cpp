/*
 * Builds a lookup table from action name to handler and forwards each call to the one handler
 * found, awaiting it so that its failure reaches the caller.
 */
#include "gameplay/actions/EventActionRouter.h"

#include "platform/core/base/Log.h"

namespace miravo {

EventActionRouter::EventActionRouter(std::vector<Ref<IEventActionHandler>> handlers) {
  for (auto& handler : handlers) {
    if (!handler || handler->ActionType().empty()) continue;
    _handlers.insert_or_assign(std::string(handler->ActionType()), std::move(handler));
  }
}

Task<> EventActionRouter::DoAction(std::string actionName, std::optional<EventActionParam> param) {
  if (actionName.empty()) co_return Log::Error("Action name is null or empty.");
  const auto found = _handlers.find(actionName);
  if (found == _handlers.end()) {
    co_return Log::Error("Action handler not found for action: " + actionName);
  }
  // The coroutine holds its own reference, so the handler outlives the wait below.
  const Ref<IEventActionHandler> handler = found->second;
  co_await handler->Execute(std::move(param));
}

}  // namespace miravo
