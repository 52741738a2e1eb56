/*
 * Fixes the texts that name each action on the wire and pairs the awaitable requests with their
 * replies. The broker asks `ReplyTo` before it sends an awaited request, and compares incoming
 * actions with the `Incoming` names to pick an event. Texts are compared exactly, letter case
 * included, so changing one changes the protocol with the host, while the constant's own name
 * matters only inside the module.
 */
#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace miravo {

/// The action names of the host protocol, in both directions.
struct NativeMessageConstants {
  /// From the module to the host.
  struct Outgoing {
    // The reply's value is "latitude,longitude", or "ERROR" when the host has no position to give.
    static constexpr std::string_view Location = "GetLocation";
    // Cannot be awaited; "SetAPIResult" reaches the module through the broker's
    // `OnReceivedApiResponse`.
    static constexpr std::string_view NativeHttpApi = "APICall";
    static constexpr std::string_view UnityInitialized = "UnityInitializeFinish";
    static constexpr std::string_view CloseNativeLoader = "CloseNativeLoader";
    static constexpr std::string_view CloseUnity = "CloseUnity";
    // Request and reply share the constant's name but not the text, which ends in "Request" here
    // and in "Response" in `Incoming`.
    static constexpr std::string_view GetBaiduMapPermissionStatus = "GetBaiduMapPermissionRequest";
    static constexpr std::string_view SetBaiduMapPermissionStatus = "SetBaiduMapPermissionRequest";
    static constexpr std::string_view AnalyticEvent = "AnalyticEvent";
    // The one awaitable request whose reply also has an event, so it may be sent either way.
    static constexpr std::string_view IsLoggedIn = "IsLoggedIn";
    static constexpr std::string_view DoLogin = "DoLogin";
    static constexpr std::string_view LoadCollectibleConfig = "LoadCollectibleConfig";
  };

  /// From the host to the module.
  struct Incoming {
    // Accepted only while its request is waiting, since the broker has no event for it.
    static constexpr std::string_view Location = "PassCurrentLocation";
    static constexpr std::string_view NativeHttpApi = "SetAPIResult";
    static constexpr std::string_view AppLanguage = "SetAppLanguage";
    static constexpr std::string_view CdnUrl = "SetCdnEndpoint";
    static constexpr std::string_view ArWorld = "SetArWorld";
    static constexpr std::string_view AccountType = "SetAccountType";
    // The broker raises this and the next two as signals and ignores their value.
    static constexpr std::string_view ResumeApplication = "ResumeApplication";
    static constexpr std::string_view AbortDownload = "AbortDownloading";
    static constexpr std::string_view LoadStartScene = "LoadStartScene";
    static constexpr std::string_view GetBaiduMapPermissionStatus = "GetBaiduMapPermissionResponse";
    static constexpr std::string_view SetBaiduMapPermissionStatus = "SetBaiduMapPermissionResponse";
    static constexpr std::string_view SetIsLoggedIn = "SetIsLoggedIn";
    static constexpr std::string_view SetLoginResponse = "SetLoginResponse";
    // Like the location, this has no event and needs a waiting request.
    static constexpr std::string_view SetCollectibleConfig = "SetCollectibleConfig";
  };

  /// The requests whose reply the module awaits, each with the action of its reply.
  static constexpr std::pair<std::string_view, std::string_view> AwaitableMessages[] = {
      {Outgoing::Location, Incoming::Location},
      {Outgoing::GetBaiduMapPermissionStatus, Incoming::GetBaiduMapPermissionStatus},
      {Outgoing::SetBaiduMapPermissionStatus, Incoming::SetBaiduMapPermissionStatus},
      {Outgoing::IsLoggedIn, Incoming::SetIsLoggedIn},
      {Outgoing::LoadCollectibleConfig, Incoming::SetCollectibleConfig},
  };

  /// The reply action of an awaitable request; none for any other action.
  static constexpr std::optional<std::string_view> ReplyTo(std::string_view request) {
    // Each reply may stand in one pair only: the broker keeps waiting requests by reply, so two
    // requests sharing one would pass for duplicates, and the second would not be sent.
    for (const auto& [awaitable, reply] : AwaitableMessages) {
      if (awaitable == request) return reply;
    }
    // For "APICall", for instance, which `SendMessageToNativeAsync` then refuses with an
    // `ArgumentError`.
    return std::nullopt;
  }
};

}  // namespace miravo
