/*
 * Routes envelopes between the module and the host. Outgoing text goes to `HostAnswers` or to the
 * sender chosen at construction, and an awaited request first leaves an entry under its reply's
 * action. An incoming envelope completes such an entry if there is one, and otherwise raises the
 * event of its action. Matching goes by action and not by message id, so only one reply of each
 * kind can be outstanding.
 */
#include "hostbridge/messaging/NativeMessageBroker.h"

#include "foundation/utilities/Logger.h"
#include "hostbridge/emulator/MockNativeMessageSender.h"
#include "hostbridge/messaging/NativeMessageConstants.h"
#include "hostbridge/messaging/NativeMessageSender.h"
#include "platform/device/Phone.h"
#include "platform/scene/SceneManager.h"
#include "shell/settings/AppSymbols.h"

namespace miravo {
namespace {

using Incoming = NativeMessageConstants::Incoming;

Ref<INativeMessageSender> ChooseSender() {
  if (!AppSymbols::ProjectSymbols().EXPORT_NATIVE) return Make<MockNativeMessageSender>();
  const Phone& phone = AppWide<Phone>();
  // An Android phone whose `java` is unset gets the host app's sender, like the other platforms.
  if (phone.platform == PhonePlatform::Android && phone.java) return Make<NativeMessageSender>();
  return Make<HostAppMessageSender>();
}

}  // namespace

NativeMessageBroker::NativeMessageBroker() : _sender(ChooseSender()) {
  AppWide<SceneManager>().OnSceneLoaded.Add(
      this, [this](const Scene& scene) { _sender->OnSceneLoaded(scene); });
}

void NativeMessageBroker::SendMessageToNative(const std::string& message) {
  // The text is parsed only when `HostAnswers` is set; otherwise it goes to the sender unread.
  if (!HostAnswers || !HostAnswers(MessageJson::Parse(message))) {
    _sender->SendMessageToNative(message);
  }
  // Comes after the envelope was handed over, whichever side took it, and not at all when that
  // step throws.
  OnSentToNative.RaiseAndLogErrors(message);
}

void NativeMessageBroker::SendMessageToNative(const MessageJson& message) {
  SendMessageToNative(message.ToJson());
}

Task<std::string> NativeMessageBroker::SendMessageToNativeAsync(const MessageJson& request) {
  // The entry is kept under the reply's name: "GetLocation" waits as "PassCurrentLocation".
  const auto reply = NativeMessageConstants::ReplyTo(request.action);
  if (!reply) throw ArgumentError("Message action " + request.action + " is not awaitable");

  // An existing entry is left untouched, and `isNew` is then false.
  const auto [entry, isNew] = _outstandingMessageTcsDict.try_emplace(std::string(*reply));
  // The reply may come while the message is being sent, so the task is taken first.
  Task<std::string> task = entry->second.GetTask();
  if (!isNew) {
    Logger::Error("Duplicate message to native with action " + std::string(*reply));
    return task;
  }
  try {
    SendMessageToNative(request);
  } catch (...) {
    // The entry is removed before the failure is announced, so that code running on the failure
    // can send the request anew instead of joining the failed one. The error reaches the caller
    // through the task, not from this call.
    const CompletionSource<std::string> failed = entry->second;
    _outstandingMessageTcsDict.erase(std::string(*reply));
    failed.SetError(std::current_exception());
  }
  return task;
}

void NativeMessageBroker::OnMessageReceived(const MessageJson& message) {
  // A waiting request comes before the events: while "IsLoggedIn" is awaited, "SetIsLoggedIn"
  // completes it and `OnReceivedIsLoggedIn` stays silent.
  if (const auto waiting = _outstandingMessageTcsDict.find(message.action);
      waiting != _outstandingMessageTcsDict.end()) {
    // Copied and erased before completion, because code that runs on the result may send the same
    // request again and would otherwise count as a duplicate.
    const CompletionSource<std::string> source = waiting->second;
    _outstandingMessageTcsDict.erase(waiting);
    source.SetResult(message.value);
    return;
  }

  const std::string_view action = message.action;
  const std::pair<std::string_view, Event<const std::string&>*> valued[] = {
      {Incoming::AppLanguage, &OnReceivedAppLanguage},
      {Incoming::CdnUrl, &OnReceivedCdnEndpoint},
      {Incoming::ArWorld, &OnReceivedArWorld},
      {Incoming::AccountType, &OnReceivedAccountType},
      {Incoming::NativeHttpApi, &OnReceivedApiResponse},
      {Incoming::SetIsLoggedIn, &OnReceivedIsLoggedIn},
      {Incoming::SetLoginResponse, &OnReceivedLoginResponse},
  };
  for (const auto& [name, event] : valued) {
    if (name == action) return event->Raise(message.value);
  }
  // These actions carry no payload; a value that comes with one is dropped.
  const std::pair<std::string_view, Event<>*> signals[] = {
      {Incoming::LoadStartScene, &OnReceivedRestartAppSignal},
      {Incoming::AbortDownload, &OnReceivediOSAbortAssetDownloadSignal},
      {Incoming::ResumeApplication, &OnReceivediOSResumeSignal},
  };
  for (const auto& [name, event] : signals) {
    if (name == action) return event->Raise();
  }
  // Replies without an event, such as "PassCurrentLocation", also end here when no request waits
  // for them, for example when one arrives twice.
  throw ArgumentError("Unknown message action " + message.action);
}

}  // namespace miravo
