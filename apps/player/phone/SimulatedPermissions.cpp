/*
 * Answers permission requests in Android's or iOS's terms from one shared table. A request maps
 * the system's permission to the table's name, shows a dialog if the state calls for one, and
 * posts the answer to the frame loop instead of giving it within the call. The table itself
 * changes at once, so a check made right after a request already sees the new state. AskVisitor
 * does not test whether a dialog is due; its callers decide that first.
 */
#include "player/phone/SimulatedPermissions.h"

#include <optional>

#include "platform/core/loop/FrameLoop.h"
#include "platform/device/AndroidVersion.h"

namespace miravo {
namespace {

struct KnownPermission {
  std::string_view name;
  std::string_view android;
  // Empty where iOS has no such permission; an empty optional equals no IosPermission, so NameOf
  // passes over that row.
  std::optional<IosPermission> ios;
};

constexpr KnownPermission kKnown[] = {
    {"camera", "android.permission.CAMERA", IosPermission::Camera},
    {"location", "android.permission.ACCESS_FINE_LOCATION", IosPermission::LocationWhenInUse},
    {"microphone", "android.permission.RECORD_AUDIO", IosPermission::Microphone},
    {"speech", "", IosPermission::SpeechRecognition},
    {"storage", "android.permission.WRITE_EXTERNAL_STORAGE", std::nullopt},
};

std::string NameOf(IosPermission permission) {
  for (const auto& known : kKnown) {
    if (known.ios == permission) return std::string(known.name);
  }
  // iOS permissions without a row all share this one entry of the table.
  return "unknown";
}

// Only a full grant counts: Reduced gives false.
bool IsGranted(PermissionState state) { return state == PermissionState::Granted; }

}  // namespace

std::string PermissionNameOf(std::string_view androidPermission) {
  for (const auto& known : kKnown) {
    if (known.android == androidPermission) return std::string(known.name);
  }
  return std::string(androidPermission);
}

bool PermissionTable::MayAsk(const std::string& name) {
  // The lookup creates a missing entry as Unknown, so a name never used before may be asked.
  const PermissionState state = _entries[name].state;
  return state == PermissionState::Unknown ||
         (state == PermissionState::Denied && _phone.Settings().platform == PhonePlatform::Android);
}

VisitorAnswer PermissionTable::AskVisitor(const std::string& name) {
  // The reference outlasts the prompt even if that adds other names, since a std::map does not
  // move its elements.
  Entry& entry = _entries[name];
  // Reset in the system's settings, the permission starts counting again.
  if (entry.state == PermissionState::Unknown) entry.refusals = 0;
  ++entry.dialogsShown;
  const VisitorAnswer answer = prompt ? prompt(name) : entry.answer;
  switch (answer) {
    case VisitorAnswer::Allow:
      entry.state = PermissionState::Granted;
      break;
    case VisitorAnswer::Deny: {
      const bool isIos = _phone.Settings().platform == PhonePlatform::iOS;
      // The number of denials that ends the asking, where 0 means that no number does. On Android
      // 11 the first denial gives Denied and the second Blocked; on iOS the first one already
      // blocks.
      const int refusalsThatBlock = isIos ? 1 : _phone.Java().sdkLevel >= kAndroid11 ? 2 : 0;
      ++entry.refusals;
      // Without the test for 0, an older Android would block at once, as 1 >= 0.
      entry.state = refusalsThatBlock > 0 && entry.refusals >= refusalsThatBlock
                        ? PermissionState::Blocked
                        : PermissionState::Denied;
      break;
    }
    case VisitorAnswer::DenyAlways:
      entry.state = PermissionState::Blocked;
      break;
    // Neither the state nor the count changes, so even iOS may ask again after a dismissal.
    case VisitorAnswer::Dismiss:
      break;
  }
  return answer;
}

bool SimulatedAndroidPermissions::HasUserAuthorizedPermission(std::string_view permission) const {
  return IsGranted(_table[PermissionNameOf(permission)].state);
}

void SimulatedAndroidPermissions::RequestUserPermission(const std::string& permission,
                                                        Ref<AndroidPermissionCallbacks> callbacks) {
  const std::string name = PermissionNameOf(permission);
  const PermissionState state = _table[name].state;
  // A settled state is turned into the answer that leads to the matching event below, and no
  // dialog is counted.
  const VisitorAnswer answer = state == PermissionState::Granted   ? VisitorAnswer::Allow
                               : state == PermissionState::Blocked ? VisitorAnswer::DenyAlways
                                                                   : _table.AskVisitor(name);
  // The event carries the Android name that the caller passed, not the table's; the captured Ref
  // keeps the callbacks alive until then.
  AppWide<FrameLoop>().Post([callbacks = std::move(callbacks), permission, answer] {
    switch (answer) {
      case VisitorAnswer::Allow:
        return callbacks->PermissionGranted.Raise(permission);
      case VisitorAnswer::DenyAlways:
        return callbacks->PermissionDeniedAndDontAskAgain.Raise(permission);
      case VisitorAnswer::Deny:
      case VisitorAnswer::Dismiss:
        return callbacks->PermissionDenied.Raise(permission);
    }
  });
}

IosPermissionStatus SimulatedIosPermissions::GetStatus(IosPermission permission) const {
  switch (_table[NameOf(permission)].state) {
    case PermissionState::Unknown:
      return IosPermissionStatus::Unknown;
    case PermissionState::Granted:
      return IosPermissionStatus::Authorized;
    case PermissionState::Denied:
    case PermissionState::Blocked:
      return IosPermissionStatus::Denied;
    case PermissionState::Reduced:
      return IosPermissionStatus::AuthorizedReducedAccuracy;
  }
  // Every state has returned above; this is left for a value outside the enumeration.
  return IosPermissionStatus::UnknownPermission;
}

void SimulatedIosPermissions::Request(IosPermission permission) {
  const std::string name = NameOf(permission);
  if (_table.MayAsk(name)) _table.AskVisitor(name);
  const bool isGranted = IsGranted(_table[name].state);
  // Raised even when no dialog was shown, so a caller that waits for the event always gets one.
  // The result is the one at the time of the request, and self keeps the event's owner alive.
  AppWide<FrameLoop>().Post([this, permission, isGranted, self = Ref(this)] {
    _statusUpdated.Raise(permission, isGranted);
  });
}

}  // namespace miravo
