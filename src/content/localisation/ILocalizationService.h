#pragma once

#include <string>
#include <string_view>

namespace miravo {

/// The texts of the visitor's language, and the paths of resources that differ by language. A key
/// that the tables lack reads as itself, so that a missing text shows its key; one whose value is
/// null reads as the empty text. Main thread only.
class ILocalizationService {
 public:
  virtual ~ILocalizationService() = default;

  virtual std::string GetText(std::string_view key) const = 0;
  virtual std::string GetUrl(std::string_view key) const = 0;
  /// Replaces both tables with the downloaded file of the language, done when this returns.
  virtual void LoadModel() = 0;
};

}  // namespace miravo
