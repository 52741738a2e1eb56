#pragma once

#include <optional>
#include <string>

namespace miravo {

/// The texts of the visitor's language, and the paths of resources that differ by language. A key
/// that the tables lack reads as itself; a key whose value is null reads as none. Main thread only.
class ILocalizationService {
 public:
  virtual ~ILocalizationService() = default;

  virtual std::optional<std::string> GetText(const std::string& key) const = 0;
  virtual std::optional<std::string> GetUrl(const std::string& key) const = 0;
  /// Replaces both tables with the downloaded file of the language, done when this returns.
  virtual void LoadModel() = 0;
};

}  // namespace miravo
