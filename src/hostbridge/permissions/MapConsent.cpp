/*
 * Puts the two map-consent questions to the host through the message broker and turns its text
 * replies into booleans.
 */
#include <algorithm>

#include "hostbridge/messaging/NativeMessageBroker.h"
#include "hostbridge/messaging/NativeMessageConstants.h"
#include "hostbridge/permissions/PermissionService.h"

namespace miravo {

using Outgoing = NativeMessageConstants::Outgoing;

Task<bool> AskForMapConsent() {
  const std::string reply = co_await NativeMessageBroker::Instance().SendMessageToNativeAsync(
      MessageJson(std::string(Outgoing::GetBaiduMapPermissionStatus), ""));
  // Only the exact text "true" counts; an empty or differently written reply means no consent.
  co_return reply == "true";
}

// The list is taken by value, because it is read only after the host has replied. With
// {"success"}, a reply of "true" gives false.
Task<bool> RecordMapConsent(std::vector<std::string> accepted) {
  const std::string reply = co_await NativeMessageBroker::Instance().SendMessageToNativeAsync(
      MessageJson(std::string(Outgoing::SetBaiduMapPermissionStatus), "true"));
  co_return std::ranges::find(accepted, reply) != accepted.end();
}

}  // namespace miravo
