/*
 * Adds the message receiver, the emulator's component, the analytics trackers and the debug
 * screens to the app-wide component registry. The shared bases AATracker and AADisplayText are not
 * listed, only types derived from them.
 */
#include "hostbridge/HostBridgeComponents.h"

#include "hostbridge/analytics/AAComponents.h"
#include "hostbridge/analytics/AADebugScreens.h"
#include "hostbridge/emulator/TestNativeAPI.h"
#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterHostBridgeComponents() {
  AppWide<ComponentRegistry>()
      .Add<NativeMessageReceiver, TestNativeAPI, AAButton, AAToggle, AAPage, AADebugEntryPoint,
           AANotificationManager, AANotificationText, AAHistoryDisplayer, AARecordText>();
}

}  // namespace miravo
