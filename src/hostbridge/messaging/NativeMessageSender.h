#pragma once

#include <string>
#include <string_view>

#include "hostbridge/messaging/INativeMessageSender.h"
#include "platform/inject/Service.h"

namespace miravo {

/// The static methods of an Android host's Java class, looked up by name on every call. Neither
/// call throws: an error of the bridge is logged, and the message is lost.
class NativeAPI {
 public:
  static constexpr std::string_view HostClass = "com.vantor.miravo.unity.MIRAVOUnityUtils";

  /// Calls `onUnityMessage(String)`.
  static void SendMessageToNative(const std::string& message);
  /// Calls `onUnitySceneLoaded(String, int, boolean, boolean)`.
  static void OnSceneLoaded(const std::string& name, int buildIndex, bool isLoaded, bool isValid);
};

/// The host on Android, reached through Java.
class NativeMessageSender : public Service<INativeMessageSender> {
 public:
  void OnSceneLoaded(const Scene& scene) override;
  void SendMessageToNative(const std::string& message) override;
};

/// A host reached without Java: an iOS app, or any host of the C interface. Like the Java sender,
/// it logs an error of the host and never throws.
class HostAppMessageSender : public Service<INativeMessageSender> {
 public:
  void OnSceneLoaded(const Scene& scene) override;
  void SendMessageToNative(const std::string& message) override;
};

}  // namespace miravo
