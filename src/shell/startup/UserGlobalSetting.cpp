/*
 * Spells an account type as PureGameStarter::StringToAccountType reads it.
 */
#include "shell/startup/UserGlobalSetting.h"

namespace miravo {

std::string_view ToHostText(AccountType type) {
  return type == AccountType::Guest ? "Guest" : "Logged_In";
}

}  // namespace miravo
