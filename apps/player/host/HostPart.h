#pragma once

#include <optional>
#include <string>

#include "platform/core/tasks/Event.h"
#include "platform/core/tasks/Task.h"
#include "platform/scene/Component.h"
#include "player/host/HostCollectibles.h"

namespace miravo {

/// The values of the host's four start messages.
struct StartMessages {
  /// "SetAppLanguage": a host code such as "en-US".
  std::string language;
  /// "SetCdnEndpoint".
  std::string cdnEndpoint;
  /// "SetAccountType": "Logged_In" or "Guest".
  std::string account;
  /// "SetArWorld": an entry id of the bookshelf.
  std::string world;
};

/// The host app's own home page, shown while the module is closed. Its button calls `Open`.
class HostHome : public Component {
 public:
  Event<> OnOpen;

  void Open() { OnOpen.Raise(); }
  void Methods(MethodList& methods) override;
};

/// What the player does as the app around the module. It opens the module with the four start
/// messages. When the module hands the screen back with "CloseUnity", the module's view goes and
/// the host's home page shows, from which the visitor opens the module again. The module itself
/// stays loaded, waiting in its client-start scene, as it does in a phone app. It answers the
/// collectible calls itself, and the location once a tour has moved the phone; the emulator
/// answers the rest.
class HostPart : public Object {
 public:
  /// Listens to what the module sends from now on.
  explicit HostPart(StartMessages start);

  /// Sends the start messages, for another world if one is given, and hides the home page. They
  /// arrive in a later frame.
  void OpenModule(const std::optional<std::string>& world = std::nullopt);

 private:
  bool Answer(const MessageJson& request);
  /// The phone's position, if a tour has set one.
  static std::optional<MessageJson> AnswerLocation(const MessageJson& request);
  /// Hands the reply to the module once the host's service has taken its time.
  Task<> Deliver(MessageJson reply);
  void OnModuleMessage(const std::string& envelope);
  void ShowHome();

  StartMessages _start;
  HostCollectibles _collectibles;
  Ref<SceneObject> _home;
};

}  // namespace miravo
