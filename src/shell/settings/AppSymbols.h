#pragma once

#include <string>
#include <string_view>

#include "platform/core/json/Fields.h"

namespace miravo {

/// There is no value 1.
enum class EnvironmentEnum { DEVELOPMENT = 0, PRODUCTION = 2 };

/// Absent switches are off.
struct ProjectSymbols {
  bool LOAD_FROM_ASSET_BUNDLES = false;
  bool LOAD_LOCAL_CONFIGS = false;
  /// A real host sends and receives the messages, instead of the emulator.
  bool EXPORT_NATIVE = false;

  MIRAVO_FIELDS(LOAD_FROM_ASSET_BUNDLES, LOAD_LOCAL_CONFIGS, EXPORT_NATIVE)
};

struct DebugSymbols {
  bool DEBUG_ADOBE_ANALYTICS = false;
  bool MANUALLY_ENVIROMENT_SETTING = false;

  MIRAVO_FIELDS(DEBUG_ADOBE_ANALYTICS, MANUALLY_ENVIROMENT_SETTING)
};

/// The build settings resource.
struct GlobalDefinesSetting {
  EnvironmentEnum Environment = EnvironmentEnum::DEVELOPMENT;
  miravo::ProjectSymbols ProjectSymbols;
  miravo::DebugSymbols DebugSymbols;

  MIRAVO_FIELDS(Environment, ProjectSymbols, DebugSymbols)
};

/// What kind of build this is, from the built-in resource `Settings`. Every access reads the
/// resource again and gives a record of its own. Outside the editor, bundles are always loaded and
/// local configurations never are, whatever the resource says.
class AppSymbols {
 public:
  static constexpr std::string_view Settings = "Settings";
  static constexpr std::string_view kStagingBundleId = "com.miravo.park.staging";
  static constexpr std::string_view kProductionBundleId = "com.miravo.park";

  static EnvironmentEnum Environment() { return LoadSettings().Environment; }
  static miravo::ProjectSymbols ProjectSymbols() { return LoadSettings().ProjectSymbols; }
  static miravo::DebugSymbols DebugSymbols() { return LoadSettings().DebugSymbols; }

  /// The app's id in the environment: the staging one for DEVELOPMENT, else the production one.
  static std::string GetBundleId();
  /// "Environment: DEVELOPMENT | Bundle ID: ...".
  static std::string GetEnvironmentInfo();

  /// Logs and throws when the resource is missing or cannot be read.
  static GlobalDefinesSetting LoadSettings();
};

}  // namespace miravo
