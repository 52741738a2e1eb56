#include "hostbridge/HostBridgeComponents.h"

#include "hostbridge/emulator/TestNativeAPI.h"
#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterHostBridgeComponents() {
  AppWide<ComponentRegistry>().Add<NativeMessageReceiver, TestNativeAPI>();
}

}  // namespace miravo
