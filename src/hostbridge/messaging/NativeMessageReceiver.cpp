/*
 * Moves envelopes from the shared inbox to the broker, and restarts the storybook on request.
 * SendMessageToDispatcher only posts; OnUpdate later takes each envelope and passes it to
 * SendMessageToDispatcherInMainThread. The inbox belongs to the application and not to a receiver,
 * so a thread that posts needs no receiver to be alive.
 */
#include "hostbridge/messaging/NativeMessageReceiver.h"

#include "foundation/utilities/Logger.h"
#include "hostbridge/login/StorybookStarterNativeService.h"
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "platform/scene/SceneManager.h"
#include "shell/startup/BlankBgController.h"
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
  // A whole envelope without an id gets through Post, which asks for one only from fragments, and
  // is refused here.
  if (!msg.messageId) {
    Logger::Error("Failed to remove msg: " + msg.ToString());
    throw ArgumentNullError("A host message needs a message id.");
  }
  // Released before delivery, so that an error in the broker leaves no fragments behind. Does
  // nothing when no group has this id.
  _inbox->Release(*msg.messageId);
  NativeMessageBroker::Instance().OnMessageReceived(msg);
}

// The id is taken by value and moved on, because the coroutine goes on using it after this call
// has returned.
void NativeMessageReceiver::LoadStorybookSceneAsync(std::string vantorEntryId) {
  RestartStorybook(std::move(vantorEntryId)).Forget();
}

Task<> NativeMessageReceiver::RestartStorybook(std::string vantorEntryId) {
  co_await OutliveScope();
  const Ref<UserGlobalSetting> setting = _userGlobalSettingProvider->GetUserGlobalSetting();
  const auto& sceneMapping = setting->StoryBookConfig->SceneMapping();
  std::string clientStart;
  if (sceneMapping && sceneMapping->contains("CLIENT_START")) {
    clientStart = sceneMapping->at("CLIENT_START");
  }
  // The start messages below wait for the load to finish; if it throws, the coroutine ends here
  // and none are sent.
  co_await AppWide<SceneManager>().LoadAsync(clientStart);

  StorybookStarterNativeService().StartStorybook(
      EnumName(setting->Language), setting->ExternalCdnEndPoint.value_or(""),
      std::string(ToHostText(setting->AccountType)), std::move(vantorEntryId));
}

void NativeMessageReceiver::Inject(const Injector& inject) {
  inject.Optional(_userGlobalSettingProvider);
}

void NativeMessageReceiver::Fields(FieldList& fields) {
  SingletonBehaviourNoDestroy::Fields(fields);
  fields("BackgroundController", BackgroundController);
}

void NativeMessageReceiver::OnUpdate() {
  while (std::optional<MessageJson> message = _inbox->TakeNext()) {
    try {
      // The envelope has already left the queue, so one that throws is dropped and not retried.
      // With A, B and C queued and B failing, A is delivered now and C in the next frame.
      SendMessageToDispatcherInMainThread(*message);
    } catch (...) {
      Log::Exception(std::current_exception());
      return;
    }
  }
}

}  // namespace miravo
