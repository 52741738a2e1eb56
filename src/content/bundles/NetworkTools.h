#pragma once

namespace miravo {

class NetworkTools {
 public:
  /// Whether the device has any internet route; says nothing of the content server.
  static bool IsNetworkReachable();
};

}  // namespace miravo
