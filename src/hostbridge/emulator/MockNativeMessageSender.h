#pragma once

#include "hostbridge/emulator/StubNativeSide.h"
#include "hostbridge/messaging/INativeMessageSender.h"
#include "platform/inject/Service.h"

namespace miravo {

/// The sender of a run without a host: every envelope goes to the emulator at once, and its
/// errors reach the sender's caller.
class MockNativeMessageSender : public Service<INativeMessageSender> {
 public:
  void OnSceneLoaded(const Scene& scene) override;
  void SendMessageToNative(const std::string& message) override;

 private:
  StubNativeSide _stub;
};

}  // namespace miravo
