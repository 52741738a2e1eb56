/*
 * Feeds the receiver envelopes in the host's own JSON form, so that they take the host's path
 * through the module, while `CloseNativeLoader` goes the other way, through the broker to the
 * host.
 */
#include "hostbridge/login/StorybookStarterNativeService.h"

#include "hostbridge/messaging/NativeMessageBroker.h"
#include "hostbridge/messaging/NativeMessageConstants.h"
#include "hostbridge/messaging/NativeMessageReceiver.h"

namespace miravo {
namespace {

using Incoming = NativeMessageConstants::Incoming;

}  // namespace

void StorybookStarterNativeService::StartStorybook(std::string language, std::string cdnUrl,
                                                   std::string accountType,
                                                   std::string vantorEntryId) {
  Inject(Incoming::AppLanguage, std::move(language));
  Inject(Incoming::CdnUrl, std::move(cdnUrl));
  Inject(Incoming::AccountType, std::move(accountType));
  // The world goes last, behind the language, the CDN endpoint and the account type in the queue,
  // so those settings are delivered before it.
  Inject(Incoming::ArWorld, std::move(vantorEntryId));
}

void StorybookStarterNativeService::CloseNativeLoader() {
  // This action has no reply in the protocol's table, so it can be sent but not awaited.
  NativeMessageBroker::Instance().SendMessageToNative(
      MessageJson(std::string(NativeMessageConstants::Outgoing::CloseNativeLoader), ""));
}

// The value is empty because the broker raises this action as a signal without a payload.
void StorybookStarterNativeService::Debug_AbortDownload() { Inject(Incoming::AbortDownload, ""); }

void StorybookStarterNativeService::Debug_ResumeApplication() {
  Inject(Incoming::ResumeApplication, "");
}

// Reaches the module as the broker's `OnReceivedRestartAppSignal`.
void StorybookStarterNativeService::Debug_LoadStartScene() { Inject(Incoming::LoadStartScene, ""); }

void StorybookStarterNativeService::Inject(std::string_view action, std::string value) {
  // Each envelope gets a new id and a total of 0, which makes it a whole message and not a
  // fragment.
  NativeMessageReceiver::instance()->SendMessageToDispatcher(
      MessageJson(std::string(action), std::move(value)).ToJson());
}

}  // namespace miravo
