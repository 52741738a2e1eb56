#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/scene/SingletonBehaviour.h"
#include "hostbridge/messaging/NativeMessageInbox.h"
#include "platform/inject/Injector.h"

namespace miravo {

class BlankBgController;
class UserGlobalSettingProvider;

/// The one entry of the host's messages, on an object that survives scene loads. Envelopes and
/// fragments are collected as they come, from any thread, and the complete ones go to the broker
/// on the main thread, one frame later at the earliest.
class NativeMessageReceiver : public SingletonBehaviourNoDestroy<NativeMessageReceiver>,
                              public IInjectable {
 public:
  /// The blank background on the receiver's object, set in the scene.
  Ref<BlankBgController> BackgroundController;

  /// The inbox that every receiver of this run drains. A host that posts from its own thread takes
  /// it here, on the main thread, and may then post to it from any thread for as long as the
  /// application lives.
  static std::shared_ptr<NativeMessageInbox> Inbox();

  /// Any thread. Throws for text that is no envelope and for a fragment that does not fit its
  /// group; nothing is delivered then.
  void SendMessageToDispatcher(std::string_view stringMsg);
  bool IsMessageComplete(const std::string& messageId) const;
  /// Whether fragments of the group are waiting, complete or not.
  bool HasPendingGroup(const std::string& messageId) const;

  /// Releases the envelope's fragments and hands it to the broker. Main thread.
  void SendMessageToDispatcherInMainThread(const MessageJson& msg);

  /// Goes back to the storybook's client-start scene and replays the host's start messages for
  /// the run's settings and this world, as a switch to another storybook needs. Nobody awaits it:
  /// its errors are logged.
  void LoadStorybookSceneAsync(std::string vantorEntryId);

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  /// Delivers what is queued, including what arrives meanwhile. An error ends this frame's turn;
  /// the rest follows in the next frame, in order.
  void OnUpdate() override;

 private:
  Task<> RestartStorybook(std::string vantorEntryId);

  const std::shared_ptr<NativeMessageInbox> _inbox = Inbox();
  Ref<UserGlobalSettingProvider> _userGlobalSettingProvider;
};

}  // namespace miravo
