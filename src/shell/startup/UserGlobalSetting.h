#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/config/StoryBookConfig.h"
#include "content/localisation/Language.h"
#include "platform/inject/Service.h"

namespace miravo {

/// The host spells these "Logged_In" and "Guest".
enum class AccountType { LoggedIn, Guest };

/// The account type as the host spells it.
std::string_view ToHostText(AccountType type);

/// The values of one run. A plain record: no checks and no change events.
struct UserGlobalSetting {
  AccountType AccountType = AccountType::LoggedIn;
  /// Skips the introduction; set only by the developer start screen.
  bool QuickStart = false;
  /// The content server's base address, as the host sent it.
  std::optional<std::string> ExternalCdnEndPoint;
  Language Language = Language::NONE;
  /// The chosen storybook's configuration, merged and wildcarded.
  Ref<IStoryBookConfig> StoryBookConfig;
};

/// Holds the run's one `UserGlobalSetting`, which lives across scene loads.
class UserGlobalSettingProvider : public Service<> {
 public:
  const Ref<miravo::UserGlobalSetting>& GetUserGlobalSetting() const { return UserGlobalSetting; }

  const Ref<miravo::UserGlobalSetting> UserGlobalSetting = Make<miravo::UserGlobalSetting>();
};

}  // namespace miravo
