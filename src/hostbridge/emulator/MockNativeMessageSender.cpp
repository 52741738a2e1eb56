/*
 * Logs scene loads and passes every message straight to the emulated host, within the same call,
 * so its exceptions come back to the caller.
 */
#include "hostbridge/emulator/MockNativeMessageSender.h"

#include "foundation/utilities/Logger.h"
#include "platform/scene/SceneManager.h"

namespace miravo {

void MockNativeMessageSender::OnSceneLoaded(const Scene& scene) {
  Logger::Log("MockNativeApiAdaptor.OnSceneLoaded : " + scene.name);
}

void MockNativeMessageSender::SendMessageToNative(const std::string& message) {
  _stub.OnUnityMessage(message);
}

}  // namespace miravo
