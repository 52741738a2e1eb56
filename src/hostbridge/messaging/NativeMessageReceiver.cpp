#include "hostbridge/messaging/NativeMessageReceiver.h"

#include "foundation/utilities/Logger.h"
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "shell/startup/UserGlobalSetting.h"

namespace miravo {
namespace {

struct SharedInbox {
  std::shared_ptr<NativeMessageInbox> inbox = std::make_shared<NativeMessageInbox>();
};

}  // namespace

std::shared_ptr<NativeMessageInbox> NativeMessageReceiver::Inbox() {
  return AppWide<SharedInbox>().inbox;
}

void NativeMessageReceiver::SendMessageToDispatcher(std::string_view stringMsg) {
  _inbox->Post(stringMsg);
}

bool NativeMessageReceiver::IsMessageComplete(const std::string& messageId) const {
  return _inbox->IsMessageComplete(messageId);
}

bool NativeMessageReceiver::HasPendingGroup(const std::string& messageId) const {
  return _inbox->HasPendingGroup(messageId);
}

void NativeMessageReceiver::SendMessageToDispatcherInMainThread(const MessageJson& msg) {
  if (msg.messageId.empty()) {
    Logger::Error("Failed to remove msg: " + msg.ToString());
    throw ArgumentNullError("A host message needs a message id.");
  }
  _inbox->Release(msg.messageId);
  NativeMessageBroker::Instance().OnMessageReceived(msg);
}

void NativeMessageReceiver::Inject(const Injector& inject) {
  inject.Optional(_userGlobalSettingProvider);
}

void NativeMessageReceiver::OnUpdate() {
  while (std::optional<MessageJson> message = _inbox->TakeNext()) {
    try {
      SendMessageToDispatcherInMainThread(*message);
    } catch (...) {
      Log::Exception(std::current_exception());
      return;
    }
  }
}

}  // namespace miravo
