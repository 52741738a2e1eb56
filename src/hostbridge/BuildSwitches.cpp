/*
 * Answers each question by finding and parsing the settings text again, then stepping from the
 * group to the switch, with nothing cached between calls. For example, {"ProjectSymbols":
 * {"EXPORT_NATIVE": true}} makes ExportsNative return true.
 */
#include "hostbridge/BuildSwitches.h"

#include <string_view>

#include "platform/core/json/Json.h"
#include "platform/scene/assets/FolderAssets.h"

namespace miravo {
namespace {

/// A switch of one group; absent means off.
bool ReadSwitch(std::string_view group, std::string_view name) {
  const Ref<TextAsset> settings = Resources().Find<TextAsset>("Settings");
  if (!settings) return false;
  const JsonTree tree = JsonTree::Parse(settings->Text(), "Settings");
  const JsonOptions options{.source = "Settings"};
  const JsonReader root(tree, options);
  const auto switches = root.Member(group);
  // A group that is missing or null counts as off, just as a missing resource or a missing or null
  // switch does.
  if (!switches || switches->IsNull()) return false;
  const auto value = switches->Member(name);
  return value && !value->IsNull() && value->Bool();
}

}  // namespace

bool ExportsNative() { return ReadSwitch("ProjectSymbols", "EXPORT_NATIVE"); }

bool DebugsAdobeAnalytics() { return ReadSwitch("DebugSymbols", "DEBUG_ADOBE_ANALYTICS"); }

}  // namespace miravo
