#pragma once

#include <map>
#include <string>
#include <vector>

#include "gameplay/actions/IEventActionRouter.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Maps each action name to the handler that serves it, once, when it is made: of two handlers
/// with one name the later serves it, and one without a name is left out.
class EventActionRouter : public Service<IEventActionRouter> {
 public:
  explicit EventActionRouter(std::vector<Ref<IEventActionHandler>> handlers);

  Task<> DoAction(std::string actionName, std::optional<EventActionParam> param) override;

 private:
  std::map<std::string, Ref<IEventActionHandler>, std::less<>> _handlers;
};

}  // namespace miravo
