#pragma once

#include "platform/core/loop/AppWide.h"
#include "platform/device/Phone.h"

namespace miravo {

class NetworkTools {
 public:
  /// Whether the phone has any route to the internet, by mobile data or a local network. It says
  /// nothing of whether the content server answers.
  static bool IsNetworkReachable() { return AppWide<Phone>().System().IsInternetReachable(); }
};

}  // namespace miravo
