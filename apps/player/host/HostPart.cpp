/*
 * Plays the host app towards the module in both directions. OpenModule sends the start messages,
 * and the two broker hooks set in the constructor bring back what the module sends: requests go to
 * Answer, which replies after a delay, and every sent envelope goes to OnModuleMessage, which
 * looks for the closing one. The home page closes the loop, since its button calls OpenModule
 * again.
 */
#include "player/host/HostPart.h"

#include "hostbridge/emulator/StubNativeSide.h"
#include "hostbridge/location/LocationUtility.h"
#include "hostbridge/messaging/MessageJson.h"
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "hostbridge/messaging/NativeMessageConstants.h"
#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "platform/core/loop/Waits.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/scene/templates/Template.h"
#include "platform/scene/templates/Wiring.h"
#include "player/phone/SimulatedPhone.h"

namespace miravo {
namespace {

using Incoming = NativeMessageConstants::Incoming;

constexpr std::string_view kHomeTemplate = "Host/Home";
/// How long the park's services take to answer, about as long as over a phone's network.
constexpr Seconds kServiceTime{0.6};

void Send(std::string_view action, const std::string& value) {
  NativeMessageReceiver::instance()->SendMessageToDispatcher(
      MessageJson(std::string(action), value).ToJson());
}

}  // namespace

void HostHome::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("Open", this, &HostHome::Open);
}

HostPart::HostPart(StartMessages start) : _start(std::move(start)) {
  auto& broker = NativeMessageBroker::Instance();
  broker.OnSentToNative.Add(this, &HostPart::OnModuleMessage);
  // This is an assignment, not a subscription, so the broker has one answerer at a time.
  broker.HostAnswers = Callback<bool(const MessageJson&)>(this, &HostPart::Answer);
}

// The return value says whether the host takes the request on, not that the reply has arrived:
// Deliver sends that later, on its own.
bool HostPart::Answer(const MessageJson& request) {
  auto reply = _collectibles.Answer(request);
  if (!reply) reply = AnswerLocation(request);
  if (!reply) return false;
  Deliver(*std::move(reply)).Forget();
  return true;
}

std::optional<MessageJson> HostPart::AnswerLocation(const MessageJson& request) {
  const auto& place = AppWide<SimulatedPhone>().System().location;
  // Without a set position the request is left unanswered here, as any other action is.
  if (request.action != NativeMessageConstants::Outgoing::Location || !place) return std::nullopt;
  // The host hands the module its position in the maps' BD-09 frame, as a phone's does.
  double latitude = 0;
  double longitude = 0;
  LocationUtility::WGS84ToBD09(place->latitude, place->longitude, latitude, longitude);
  // The value is latitude first, then longitude, with a comma and no space between.
  MessageJson reply(std::string(Incoming::Location), ToText(latitude) + "," + ToText(longitude));
  reply.messageId = request.messageId;
  return reply;
}

// The reply is taken by value because the task outlives the call to Answer that started it.
Task<> HostPart::Deliver(MessageJson reply) {
  co_await Delay(kServiceTime);
  StubNativeSide::SendMessageToUnity(reply.action, reply.value, reply.messageId.value_or(""));
}

void HostPart::OpenModule(const std::optional<std::string>& world) {
  if (_home) _home->SetActive(false);
  // The collectibles switch worlds before the messages go out, so a configuration request that
  // follows them meets the right storybook. A given world counts for this opening only: the start
  // messages stay as they were, and the home page's button opens their world.
  _collectibles.ServeWorld(world.value_or(_start.world));
  Send(Incoming::AppLanguage, _start.language);
  Send(Incoming::CdnUrl, _start.cdnEndpoint);
  Send(Incoming::AccountType, _start.account);
  Send(Incoming::ArWorld, world.value_or(_start.world));
}

void HostPart::OnModuleMessage(const std::string& envelope) {
  if (MessageJson::Parse(envelope).action != NativeMessageConstants::Outgoing::CloseUnity) return;
  Log::Info("The host takes the screen back from the module.");
  ShowHome();
}

void HostPart::ShowHome() {
  // The page is built at the first closing and then only hidden and shown, so its button is wired
  // once and one press opens the module once.
  if (!_home) {
    _home = Instantiate(*Resources().Load<Template>(kHomeTemplate),
                        &AppWide<SceneManager>().PersistentRoot());
    _home->SetName("HostHome");
    _home->GetComponentInChildren<HostHome>()->OnOpen.Add(this, [this] { OpenModule(); });
  }
  _home->SetActive(true);
}

}  // namespace miravo
