#pragma once

#include <functional>

#include "platform/core/loop/AppWide.h"
#include "platform/device/Phone.h"

namespace miravo {

class NetworkTools {
 public:
  using ReachabilityCheck = std::function<bool()>;

  /// What `IsNetworkReachable` asks, for the run: the phone, unless it is set to another check.
  /// An empty check stands for the phone.
  static ReachabilityCheck& IsNetworkReachableFunc() { return AppWide<Hook>().check; }

  /// Whether the phone has any route to the internet, by mobile data or a local network. It says
  /// nothing of whether the content server answers.
  static bool IsNetworkReachable() {
    const ReachabilityCheck& check = IsNetworkReachableFunc();
    return check ? check() : AskThePhone();
  }

 private:
  static bool AskThePhone() { return AppWide<Phone>().System().IsInternetReachable(); }

  struct Hook {
    ReachabilityCheck check = &NetworkTools::AskThePhone;
  };
};

}  // namespace miravo
