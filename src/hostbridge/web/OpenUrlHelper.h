#pragma once

#include <string>

namespace miravo {

class OpenUrlHelper {
 public:
  /// Has the phone open the URL, in the browser or in the app registered for it. The URL goes to
  /// the phone as it is, as one argument: nothing ever reads it as a command.
  static void OpenURL(const std::string& url);
};

}  // namespace miravo
