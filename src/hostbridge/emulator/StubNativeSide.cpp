#include "hostbridge/emulator/StubNativeSide.h"

#include "foundation/utilities/Logger.h"
#include "hostbridge/messaging/MessageJson.h"

namespace miravo {

void StubNativeSide::DispatchMessage(const std::string& message) {
  Logger::Log("StubNativeSide.DispatchMessage: " + message);
  const MessageJson envelope = MessageJson::Parse(message);
  Logger::Warn("Unknown action for stub native side: " + envelope.action);
}

}  // namespace miravo
