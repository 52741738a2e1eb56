#pragma once

#include <string>
#include <vector>

#include "hostbridge/messaging/MessageJson.h"
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "platform/device/JavaBridge.h"
#include "platform/device/Phone.h"
#include "support/AppTest.h"

namespace miravo {

/// A host of the C interface that keeps what the module sends it.
class RecordingHost : public Object, public IHostApp {
 public:
  void OnMessage(const std::string& message) override { messages.push_back(message); }
  void OnSceneLoaded(const std::string& name, int buildIndex, bool isLoaded,
                     bool isValid) override {
    scenes.push_back(Format("{0} {1} {2} {3}", name, buildIndex, isLoaded, isValid));
  }

  std::vector<std::string> messages;
  std::vector<std::string> scenes;
};

/// The Java side of an Android host that keeps its calls, or fails them all.
class RecordingJava : public Object, public IJavaBridge {
 public:
  JavaValue GetStaticField(std::string_view, std::string_view, std::string_view) override {
    return {};
  }
  JavaValue CallStatic(std::string_view className, std::string_view method,
                       std::string_view signature, std::span<const JavaValue> arguments) override {
    if (isFailing) throw JavaError("java.lang.ClassNotFoundException");
    std::string call = Format("{0}.{1}{2}", className, method, signature);
    for (const JavaValue& argument : arguments) {
      call += std::visit(
          [](const auto& value) -> std::string {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::string> || std::is_arithmetic_v<Value>) {
              return " " + ToText(value);
            } else {
              return " ?";
            }
          },
          argument);
    }
    calls.push_back(call);
    return {};
  }
  JavaValue Call(const JavaObject&, std::string_view, std::string_view,
                 std::span<const JavaValue>) override {
    return {};
  }
  JavaObject New(std::string_view, std::string_view, std::span<const JavaValue>) override {
    return {};
  }
  JavaObject CurrentActivity() override { return {}; }

  std::vector<std::string> calls;
  bool isFailing = false;
};

/// The real receiver and broker, with a recording host behind them, or with the emulator when
/// the build does not export to a host.
class HostBridgeTest : public AppTest {
 protected:
  enum class Host { C, Android, Emulator };

  explicit HostBridgeTest(Host kind = Host::C, bool debugsAnalytics = false)
      : isExporting(Prepare(kind, debugsAnalytics)) {}

  bool Prepare(Host kind, bool debugsAnalytics) {
    const bool exportsNative = kind != Host::Emulator;
    WriteFile("Settings.json",
              Format(R"({{"ProjectSymbols": {{"EXPORT_NATIVE": {0}}},)"
                     R"( "DebugSymbols": {{"DEBUG_ADOBE_ANALYTICS": {1}}}}})",
                     exportsNative ? "true" : "false", debugsAnalytics ? "true" : "false"));
    Phone& phone = AppWide<Phone>();
    phone.host = host;
    phone.persistentDataPath = Folder();
    if (kind == Host::Android) {
      phone.platform = PhonePlatform::Android;
      phone.java = java;
    }
    return exportsNative;
  }

  /// What the host was sent, read back, and then forgotten.
  std::vector<MessageJson> TakeSent() {
    std::vector<MessageJson> sent;
    for (const std::string& text : host->messages) sent.push_back(MessageJson::Parse(text));
    host->messages.clear();
    return sent;
  }

  /// As the host hands in an envelope.
  void FromHost(const MessageJson& message) { receiver->SendMessageToDispatcher(message.ToJson()); }
  void FromHost(std::string action, std::string value) {
    FromHost(MessageJson(std::move(action), std::move(value)));
  }

  const Ref<RecordingHost> host = Make<RecordingHost>();
  const Ref<RecordingJava> java = Make<RecordingJava>();
  /// Settled before the broker is made, since it chooses its sender once.
  const bool isExporting;
  const Ref<NativeMessageReceiver> receiver = NativeMessageReceiver::instance();
  NativeMessageBroker& broker = NativeMessageBroker::Instance();
  /// Owns the test's handlers.
  Object owner;
};

}  // namespace miravo
