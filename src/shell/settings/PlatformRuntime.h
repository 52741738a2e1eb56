#pragma once

#include <optional>
#include <string>

namespace miravo {

enum class PlatformEnum { Android = 0, iOS = 1 };
enum class RuntimeEnum { Editor = 0, Standalone = 1, Embedded = 2 };

/// On which phone system and in which kind of run the module is. Both are settled when first
/// asked, from the phone and the build settings, and stay so for the run.
class PlatformRuntime {
 public:
  /// None on anything but the two phone systems.
  static std::optional<PlatformEnum> Platform();
  static std::optional<RuntimeEnum> Runtime();
  /// "Android", "iOS", or the empty text when there is no platform: the content server's folder.
  static std::string PlatformName();
};

}  // namespace miravo
