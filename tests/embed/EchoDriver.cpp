/*
 * Turns each world the broker receives into a coroutine that asks the host, waits for its reply,
 * then reports both and loads a scene.
 */
#include "EchoDriver.h"

#include "hostbridge/messaging/NativeMessageBroker.h"
#include "hostbridge/messaging/NativeMessageConstants.h"
#include "platform/scene/SceneManager.h"

namespace miravo {

using Outgoing = NativeMessageConstants::Outgoing;

EchoDriver::EchoDriver() {
  NativeMessageBroker::Instance().OnReceivedArWorld.Add(this, &EchoDriver::OnWorld);
}

void EchoDriver::OnWorld(const std::string& world) { Answer(world).Forget(); }

// Takes the world by value, as the coroutine resumes after the caller's reference may be gone.
Task<> EchoDriver::Answer(std::string world) {
  NativeMessageBroker& broker = NativeMessageBroker::Instance();
  const std::string loggedIn =
      co_await broker.SendMessageToNativeAsync(MessageJson(std::string(Outgoing::IsLoggedIn), ""));
  broker.SendMessageToNative(
      MessageJson(std::string(Outgoing::AnalyticEvent), world + "|" + loggedIn));
  AppWide<SceneManager>().Load("Echo");
}

}  // namespace miravo
