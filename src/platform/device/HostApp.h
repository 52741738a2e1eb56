#pragma once

#include <string>

namespace miravo {

/// The app that embeds the module, where it is reached without Java: an iOS app, or any host of
/// the C interface. The module calls it on the main thread.
class IHostApp {
 public:
  virtual ~IHostApp() = default;

  /// One envelope of JSON, in UTF-8.
  virtual void OnMessage(const std::string& message) = 0;
  virtual void OnSceneLoaded(const std::string& name, int buildIndex, bool isLoaded,
                             bool isValid) = 0;
};

}  // namespace miravo
