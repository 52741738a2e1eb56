/*
 * Carries messages and scene-load notices from the app to its host, by one of two routes.
 * NativeMessageSender goes through NativeAPI to static Java methods, while HostAppMessageSender
 * calls the host interface of Phone directly. Both routes run their calls inside CallHost, which
 * turns a standard exception into a log line, so callers get no sign that a message was lost.
 */
#include "hostbridge/messaging/NativeMessageSender.h"

#include "foundation/utilities/Logger.h"
#include "platform/device/Phone.h"
#include "platform/scene/SceneManager.h"

namespace miravo {
namespace {

/// Runs one call into the host, and logs what it throws after `prefix`.
template <class Call>
void CallHost(std::string_view prefix, Call call) noexcept {
  try {
    call();
  } catch (const std::exception& error) {
    Logger::Error(std::string(prefix) + error.what());
  }
}

}  // namespace

void NativeAPI::SendMessageToNative(const std::string& message) {
  // Logged before the call, so the text is on record even when the host fails to take it.
  Logger::Log("ANDROID_TO_NATIVE SendMessageToNative: " + message);
  CallHost("ANDROID_TO_NATIVE Exception: ", [&] {
    // The signature string must match the arguments and the Java method: one String in, nothing
    // returned. A mismatch shows up only at run time.
    AppWide<Phone>().Java().CallStatic(HostClass, "onUnityMessage", "(Ljava/lang/String;)V",
                                       message);
  });
}

void NativeAPI::OnSceneLoaded(const std::string& name, int buildIndex, bool isLoaded,
                              bool isValid) {
  CallHost("Exception: ", [&] {
    // IZZ stands for an int and two booleans, in the order of the arguments after the name; the
    // index is passed as int32_t because a Java int has 32 bits.
    AppWide<Phone>().Java().CallStatic(HostClass, "onUnitySceneLoaded", "(Ljava/lang/String;IZZ)V",
                                       name, int32_t{buildIndex}, isLoaded, isValid);
  });
}

void NativeMessageSender::OnSceneLoaded(const Scene& scene) {
  // Both flags are fixed at true: this sender reports a scene only as loaded and valid.
  NativeAPI::OnSceneLoaded(scene.name, scene.buildIndex, true, true);
}

void NativeMessageSender::SendMessageToNative(const std::string& message) {
  NativeAPI::SendMessageToNative(message);
}

void HostAppMessageSender::OnSceneLoaded(const Scene& scene) {
  CallHost("HOST_APP Exception: ", [&] {
    AppWide<Phone>().Host().OnSceneLoaded(scene.name, scene.buildIndex, true, true);
  });
}

void HostAppMessageSender::SendMessageToNative(const std::string& message) {
  Logger::Log("HOST_APP SendMessageToNative: " + message);
  CallHost("HOST_APP Exception: ", [&] { AppWide<Phone>().Host().OnMessage(message); });
}

}  // namespace miravo
