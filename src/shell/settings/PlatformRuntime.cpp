/*
 * Settles the phone platform and the kind of run together in one shared record, from which the
 * accessors answer.
 */
#include "shell/settings/PlatformRuntime.h"

#include "platform/core/base/Enums.h"
#include "platform/device/Phone.h"
#include "shell/settings/AppSymbols.h"

namespace miravo {
namespace {

/// One per run.
struct Settled {
  std::optional<PlatformEnum> platform;
  std::optional<RuntimeEnum> runtime;

  // Outside the editor this reads the settings resource, so a failed load also reaches a caller
  // who wants only the platform.
  Settled() {
    SetPlatform();
    SetRuntime();
  }

  void SetPlatform() {
    // Any other platform leaves the value empty, and `PlatformName` then gives an empty string.
    const auto phone = AppWide<Phone>().platform;
    if (phone == PhonePlatform::Android) platform = PlatformEnum::Android;
    if (phone == PhonePlatform::iOS) platform = PlatformEnum::iOS;
  }

  void SetRuntime() {
    // The editor is tested first, so `EXPORT_NATIVE` counts only outside it: true gives Embedded,
    // false Standalone.
    if (AppWide<Phone>().isEditor) {
      runtime = RuntimeEnum::Editor;
    } else {
      runtime = AppSymbols::ProjectSymbols().EXPORT_NATIVE ? RuntimeEnum::Embedded
                                                           : RuntimeEnum::Standalone;
    }
  }
};

}  // namespace

std::optional<PlatformEnum> PlatformRuntime::Platform() { return AppWide<Settled>().platform; }

std::optional<RuntimeEnum> PlatformRuntime::Runtime() { return AppWide<Settled>().runtime; }

std::string PlatformRuntime::PlatformName() {
  const auto platform = Platform();
  return platform ? EnumName(*platform) : std::string();
}

}  // namespace miravo
