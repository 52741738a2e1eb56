#pragma once

#include <string>

namespace miravo {

/// Plays the host in a run without one: it answers each request with canned data by handing
/// reply envelopes to the receiver, as a host would, one frame later at the earliest.
class StubNativeSide {
 public:
  void OnUnityMessage(const std::string& message) { DispatchMessage(message); }
  void DispatchMessage(const std::string& message);
};

}  // namespace miravo
