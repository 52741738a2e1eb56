/*
 * Lists the boolean switches of the build settings, reads the choice of one from text, and applies
 * chosen values to the settings' JSON. All three rest on `VisitSwitches`, which takes the switches
 * from the fields of the two groups, so a `bool` that `Fields` visits is known everywhere without
 * a separate list to keep.
 */
#include "player/BuildSettings.h"

#include <type_traits>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/json/Json.h"

namespace miravo {
namespace {

/// Calls `visit(name, switch)` for each switch of both groups.
template <class Visit>
void VisitSwitches(GlobalDefinesSetting& settings, Visit visit) {
  // The type of `value` is a reference, so that is stripped before the comparison; fields of other
  // types are passed over.
  auto each = [&](std::string_view name, auto& value) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, bool>) visit(name, value);
  };
  settings.ProjectSymbols.Fields(each);
  settings.DebugSymbols.Fields(each);
}

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

std::vector<std::string> BuildSwitchNames() {
  std::vector<std::string> names;
  GlobalDefinesSetting settings;
  VisitSwitches(settings, [&](std::string_view name, bool&) { names.emplace_back(name); });
  return names;
}

std::pair<std::string, bool> ParseBuildSwitch(std::string_view text) {
  const size_t equals = text.find('=');
  const std::string name(text.substr(0, equals));
  // A name alone means on: "X" and "X=on" give the same. Only the first '=' splits, so "X=on=off"
  // has the value "on=off" and is refused.
  const std::string_view value = equals == std::string_view::npos ? "on" : text.substr(equals + 1);
  const auto names = BuildSwitchNames();
  if (std::ranges::find(names, name) == names.end()) {
    throw ArgumentError(
        Format("There is no build switch '{0}'; there are {1}.", name, Listed(names)));
  }
  if (value != "on" && value != "off") {
    throw ArgumentError(Format("A build switch is on or off, not '{0}'.", value));
  }
  return {name, value == "on"};
}

std::string ApplyBuildSettings(std::string_view settingsText, const BuildSettingsChoice& choice) {
  auto settings = FromJson<GlobalDefinesSetting>(settingsText, {.source = "Settings"});
  if (choice.environment) settings.Environment = *choice.environment;
  for (const auto& [chosen, isOn] : choice.switches) {
    // A name that matches no switch changes nothing here and raises no error.
    VisitSwitches(settings, [&](std::string_view name, bool& value) {
      if (name == chosen) value = isOn;
    });
  }
  return ToJson(settings);
}

}  // namespace miravo
