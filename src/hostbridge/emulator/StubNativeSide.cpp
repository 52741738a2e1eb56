/*
 * Emulates the host's end of the message exchange. DispatchMessage parses an envelope, chooses by
 * its action and either replies or only logs. Replies go through SendMessageToUnity, which cuts
 * long values, and then through Inject, which logs each envelope and hands it to the receiver. The
 * collectible configuration and the API answers are put into Base64 before any cutting. The map
 * consent is kept in the stored preferences, so it carries over from one message to the next.
 */
#include "hostbridge/emulator/StubNativeSide.h"

#include "foundation/utilities/Logger.h"
#include "hostbridge/emulator/StubNativeExampleService.h"
#include "hostbridge/emulator/StubNativeLocation.h"
#include "hostbridge/location/LocationUtility.h"
#include "hostbridge/login/LoginResponseDTO.h"
#include "hostbridge/messaging/NativeMessageConstants.h"
#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "platform/core/base/Base64.h"
#include "platform/core/base/Utf8.h"
#include "shell/storage/PrefsUtil.h"

namespace miravo {
namespace {

using Incoming = NativeMessageConstants::Incoming;
using Outgoing = NativeMessageConstants::Outgoing;

/// Not a credential: the host's own login is what the emulator stands in for.
constexpr std::string_view kFakeLoginToken = "kqpvnrmwt";

/// Three landmarks of our own, collectible from the middle of August 2025 on.
constexpr std::string_view kCollectibleConfig = R"({"collectibles": [
  {"name": "Lanternfall Arch", "type": "badge",
   "displayStartDateTime": "2025-08-14T16:00:00.000+00:00",
   "displayEndDateTime": "2099-12-31T16:00:00.000+00:00",
   "collectStartDateTime": "2025-08-14T16:00:00.000+00:00",
   "collectEndDateTime": "2099-12-31T16:00:00.000+00:00", "metadata": {"storybook": "tundrel"}},
  {"name": "Quillmere Tower", "type": "badge",
   "displayStartDateTime": "2025-08-14T16:00:00.000+00:00",
   "displayEndDateTime": "2099-12-31T16:00:00.000+00:00",
   "collectStartDateTime": "2025-08-14T16:00:00.000+00:00",
   "collectEndDateTime": "2099-12-31T16:00:00.000+00:00", "metadata": {"storybook": "tundrel"}},
  {"name": "Brambleway Gate", "type": "badge",
   "displayStartDateTime": "2025-08-14T16:00:00.000+00:00",
   "displayEndDateTime": "2099-12-31T16:00:00.000+00:00",
   "collectStartDateTime": "2025-08-14T16:00:00.000+00:00",
   "collectEndDateTime": "2099-12-31T16:00:00.000+00:00", "metadata": {"storybook": "tundrel"}}
]})";

/// The envelope as the log shows it: a login response by its text form, without the token.
std::string ForLog(MessageJson envelope) {
  // `envelope` is a copy, so hiding the token here leaves the one that is sent untouched.
  if (envelope.action == Incoming::SetLoginResponse) {
    try {
      envelope.value = FromJson<LoginResponseDTO>(envelope.value).ToString();
    } catch (const JsonError&) {
      // A value that does not parse, such as a fragment, may still hold part of the token, so none
      // of it is logged.
      envelope.value = "(not shown)";
    }
  }
  return envelope.ToJson();
}

void Inject(const MessageJson& envelope) {
  Logger::Log("Message Json in stub native = " + ForLog(envelope));
  NativeMessageReceiver::instance()->SendMessageToDispatcher(envelope.ToJson());
}

// The pinned position is WGS-84, and the reply carries it converted to BD-09, as latitude, comma,
// longitude.
std::string LocationReply() {
  const Location pinned = StubNativeLocation().GetLocation();
  double lat = 0;
  double lng = 0;
  LocationUtility::WGS84ToBD09(pinned.Lat, pinned.Lng, lat, lng);
  return ToText(lat) + "," + ToText(lng);
}

std::string LoginReply() {
  return R"({"code":"200","token":")" + std::string(kFakeLoginToken) + R"("})";
}

}  // namespace

void StubNativeSide::DispatchMessage(const std::string& message) {
  Logger::Log("StubNativeSide.DispatchMessage: " + message);
  const MessageJson request = MessageJson::Parse(message);
  // A view into `request`, which must therefore outlive the comparisons below.
  const std::string_view action = request.action;
  const auto reply = [&](std::string_view replyAction, const std::string& value) {
    SendMessageToUnity(replyAction, value, request.messageId.value_or(""));
  };

  if (action == Outgoing::Location) {
    reply(Incoming::Location, LocationReply());
  } else if (action == Outgoing::IsLoggedIn) {
    reply(Incoming::SetIsLoggedIn, "True");
  } else if (action == Outgoing::DoLogin) {
    reply(Incoming::SetLoginResponse, LoginReply());
  } else if (action == Outgoing::GetBaiduMapPermissionStatus) {
    reply(Incoming::GetBaiduMapPermissionStatus,
          PrefsUtil::GetString(PP_MIRAVO_BaiduMapPermission, "false"));
  } else if (action == Outgoing::SetBaiduMapPermissionStatus) {
    // Stored before replying, so the next status request reads "true" instead of the default
    // "false".
    PrefsUtil::SetString(PP_MIRAVO_BaiduMapPermission, "true", true);
    reply(Incoming::SetBaiduMapPermissionStatus, "true");
  } else if (action == Outgoing::LoadCollectibleConfig) {
    // In Base64 this configuration is longer than `MaxLength`, so it goes out in fragments.
    reply(Incoming::SetCollectibleConfig, EncodeBase64(kCollectibleConfig));
  } else if (action == Outgoing::NativeHttpApi) {
    Logger::Warn(
        "StubNativeSide is answering an API call itself; a test server behind the host is the "
        "preferred set-up.");
    // NativeApiManager decodes this value from Base64. An unsupported route throws in GetResponse,
    // before any reply is sent, and the exception leaves through DispatchMessage.
    reply(Incoming::NativeHttpApi,
          EncodeBase64(StubNativeHttpHandler().GetResponse(request.value)));
  } else if (action == Outgoing::UnityInitialized || action == Outgoing::CloseNativeLoader ||
             action == Outgoing::CloseUnity) {
    // These actions get no reply, so a sender must not wait for one.
    Logger::Log("StubNativeSide received: " + request.action +
                " (messageId: " + request.messageId.value_or("") + ") - No action taken in stub.");
  } else if (action == Outgoing::AnalyticEvent) {
    Logger::Log(
        "StubNativeSide received: AnalyticEvent (messageId: " + request.messageId.value_or("") +
        ") - Value: " + request.value + " - No action taken in stub.");
  } else {
    Logger::Warn("Unknown action for stub native side: " + request.action);
  }
}

void StubNativeSide::SendMessageToUnity(std::string_view action, const std::string& value,
                                        const std::string& messageId) {
  // A value of exactly 800 units still goes whole. The whole form is built without the message id
  // or fragment numbers.
  if (Utf16Length(value) <= MaxLength) return Inject(MessageJson(std::string(action), value));

  // Cutting between characters can leave a piece shorter than the limit, when a character of two
  // units would straddle it. Base64 has one unit per character: 2000 units give pieces of 800, 800
  // and 400, sent with index 0, 1 and 2 and a total of 3.
  const auto pieces = SplitByUtf16Units(value, MaxLength);
  const auto total = static_cast<int32_t>(pieces.size());
  for (int32_t index = 0; index < total; ++index) {
    Inject(MessageJson(std::string(action), std::string(pieces[static_cast<size_t>(index)]),
                       messageId, index, total));
  }
}

}  // namespace miravo
