#pragma once

#include <string>
#include <string_view>

#include "platform/core/lifetime/Object.h"

namespace miravo {

/// The app's version: the folder after the content server's address, and the first folder of the
/// stored configuration and localisation files. The project's container holds the one instance.
class AppVersionModel : public Object {
 public:
  static constexpr std::string_view kCurrent = "8.17.0";

  explicit AppVersionModel(std::string version = std::string(kCurrent))
      : Version(std::move(version)) {}

  const std::string Version;
};

/// The file names of the content server's catalogues.
struct AppConstants {
  static constexpr std::string_view AssetHashJsonExt = "_assethash.json";
  static constexpr std::string_view ConfigHashJsonExt = "_confighash.json";
  static constexpr std::string_view LocaleHashJsonExt = "_hash.json";
};

}  // namespace miravo
