#pragma once

#include <string>
#include <string_view>

#include "platform/inject/Service.h"

namespace miravo {

/// Plays the host's part inside the module: it hands the receiver the messages that the host
/// would send, so that the module reacts to them exactly as it does to the host's. They arrive
/// with the receiver's next turn, in the order given.
class StorybookStarterNativeService : public Service<> {
 public:
  /// "SetAppLanguage", "SetCdnEndpoint", "SetAccountType" and "SetArWorld", in that order.
  void StartStorybook(std::string language, std::string cdnUrl, std::string accountType,
                      std::string vantorEntryId);
  /// Tells the host to hide its own loader.
  void CloseNativeLoader();

  void Debug_AbortDownload();
  void Debug_ResumeApplication();
  void Debug_LoadStartScene();

 private:
  static void Inject(std::string_view action, std::string value);
};

}  // namespace miravo
