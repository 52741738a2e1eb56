#pragma once

#include <string>

#include "platform/core/tasks/Task.h"

namespace miravo {

/// Stands in, for these tests, for the module code that talks to the host, of which the module
/// has none yet that answers the host on its own. On each "SetArWorld" it asks the host whether
/// the visitor is logged in, sends back an "AnalyticEvent" whose value is the world, a "|" and
/// that reply, and then loads the scene "Echo". Install it with `AppWide<EchoDriver>()`.
class EchoDriver : public Object {
 public:
  EchoDriver();

 private:
  void OnWorld(const std::string& world);
  Task<> Answer(std::string world);
};

}  // namespace miravo
