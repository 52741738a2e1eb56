#pragma once

#include <map>
#include <string>

#include "hostbridge/messaging/INativeMessageSender.h"
#include "hostbridge/messaging/MessageJson.h"
#include "platform/core/loop/AppWide.h"
#include "platform/core/tasks/Callback.h"
#include "platform/core/tasks/CompletionSource.h"
#include "platform/core/tasks/Event.h"

namespace miravo {

/// The one way to the host and back, for the whole run: `NativeMessageBroker::Instance()`. It
/// sends messages, awaits replies by their action, and raises an event for every other envelope
/// that the receiver delivers. Main thread only.
///
/// It reports every scene load of the run to the host.
class NativeMessageBroker : public Object {
 public:
  /// Chooses the sender: the emulator unless the build exports to a host; then Java on Android,
  /// and otherwise the host app.
  NativeMessageBroker();

  static NativeMessageBroker& Instance() { return AppWide<NativeMessageBroker>(); }

  /// Hands the text to the sender as it is, unless `HostAnswers` takes it. The emulator's errors
  /// reach the caller; a real host's are logged.
  void SendMessageToNative(const std::string& message);
  void SendMessageToNative(const MessageJson& message);

  /// Sends the request and gives the value of its reply, whenever that comes. A request whose
  /// reply is outstanding already is not sent again: the error is logged, and the caller shares
  /// that reply. Throws `ArgumentError` for an action whose reply is not awaited.
  Task<std::string> SendMessageToNativeAsync(const MessageJson& request);

  /// Completes the request that waits for this action, or else raises the action's event. Throws
  /// `ArgumentError` for an action that is neither.
  void OnMessageReceived(const MessageJson& message);

  Event<const std::string&> OnReceivedAppLanguage;
  Event<const std::string&> OnReceivedCdnEndpoint;
  Event<const std::string&> OnReceivedArWorld;
  Event<const std::string&> OnReceivedAccountType;
  Event<const std::string&> OnReceivedApiResponse;
  Event<const std::string&> OnReceivedIsLoggedIn;
  Event<const std::string&> OnReceivedLoginResponse;
  Event<> OnReceivedRestartAppSignal;
  Event<> OnReceivediOSAbortAssetDownloadSignal;
  Event<> OnReceivediOSResumeSignal;

  /// Every envelope that a sender took, whichever it is. A host that plays its part beside the
  /// emulator, as the desktop player does, hears the module here.
  Event<const std::string&> OnSentToNative;

  /// A host that plays its part beside the emulator answers the envelopes for which this gives
  /// true itself, and no sender sees them. Its replies go to the receiver, as any host's do.
  Callback<bool(const MessageJson&)> HostAnswers;

 private:
  Ref<INativeMessageSender> _sender;
  /// By reply action; at most one each.
  std::map<std::string, CompletionSource<std::string>, std::less<>> _outstandingMessageTcsDict;
};

}  // namespace miravo
