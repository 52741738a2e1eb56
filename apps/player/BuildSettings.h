#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/settings/AppSymbols.h"

namespace miravo {

/// Build settings that a person chose for one run, laid over those of the app's resources.
struct BuildSettingsChoice {
  std::optional<EnvironmentEnum> environment;
  /// Project and debug switches by name, on or off, in the order given; a later one wins.
  std::vector<std::pair<std::string, bool>> switches;

  bool IsEmpty() const { return !environment && switches.empty(); }
};

/// The names of every project and debug switch.
std::vector<std::string> BuildSwitchNames();

/// "NAME", "NAME=on" or "NAME=off". Throws `ArgumentError`, listing the switches, for a name that
/// is none of them or another value.
std::pair<std::string, bool> ParseBuildSwitch(std::string_view text);

/// The settings resource's text with the choice laid over it. Throws `JsonError` for a text that
/// is no build settings.
std::string ApplyBuildSettings(std::string_view settingsText, const BuildSettingsChoice& choice);

}  // namespace miravo
