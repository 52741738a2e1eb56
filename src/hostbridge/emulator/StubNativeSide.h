#pragma once

#include <string>
#include <string_view>

#include "platform/core/json/Json.h"

namespace miravo {

/// Plays the host in a run without one: it answers each request with canned data by handing
/// reply envelopes to the receiver, as a host would, so they arrive with the receiver's next turn.
/// A reply that is too long goes in fragments. Errors reach the sender of the request.
class StubNativeSide {
 public:
  /// An API call as the emulated host sees it, without its body. The route table reads the
  /// module's own request record, which also carries the body.
  struct NativeHttpAPIRequest {
    std::string method;
    std::string url;
    std::string request_id;

    MIRAVO_FIELDS(method, url, request_id)
  };

  /// The longest value of one envelope, in UTF-16 units, as a host counts them.
  static constexpr size_t MaxLength = 800;
  /// The stored setting that remembers the emulated map consent: "true" once given.
  static constexpr std::string_view PP_MIRAVO_BaiduMapPermission = "MIRAVO_BaiduMapPermission";

  void OnUnityMessage(const std::string& message) { DispatchMessage(message); }
  void DispatchMessage(const std::string& message);

  /// Hands the receiver one reply: whole, or cut between characters into pieces of at most
  /// `MaxLength` units, all under `messageId`.
  static void SendMessageToUnity(std::string_view action, const std::string& value,
                                 const std::string& messageId);
};

}  // namespace miravo
