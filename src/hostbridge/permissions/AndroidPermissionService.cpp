/*
 * Asks Android for the location and camera permissions, raises the outcome as an event and keeps
 * it in the user record. Both permissions run through the same handlers, which differ only by the
 * Tracked entry that Of picks. Initialize must run before a request, since it makes the callback
 * objects that Request hands to the system. Each answer then arrives in OnGranted, OnDenied or
 * OnDeniedAndDontAskAgain, which raises the event and writes the record through Store.
 */
#include "hostbridge/permissions/AndroidPermissionService.h"

#include "platform/device/AndroidVersion.h"
#include "platform/device/Phone.h"

namespace miravo {
namespace {

using ResultType = IPermissionService::ResultType;

IAndroidPermissions& Permissions() { return AppWide<Phone>().AndroidPermissions(); }

}  // namespace

// Each entry holds a reference to an event of the base class, which is built before these members.
// The pointer to member lets Store and Synchronise reach the right field of the record without a
// branch per permission.
AndroidPermissionService::AndroidPermissionService(
    Ref<IUpdatableRepository<UserInfoModel>> userInfoRepo)
    : PermissionService({"success"}),
      _userInfoRepo(std::move(userInfoRepo)),
      _location{.name = "android.permission.ACCESS_FINE_LOCATION",
                .status = &UserInfoModel::locationPermissionStatus,
                .answered = _locationAnswered,
                .reportsGrantFirst = true},
      _camera{.name = "android.permission.CAMERA",
              .status = &UserInfoModel::cameraPermissionStatus,
              .answered = _cameraAnswered,
              .reportsGrantFirst = false} {}

void AndroidPermissionService::Initialize() {
  for (const Kind kind : {Kind::Location, Kind::Camera}) {
    auto& callbacks = Of(kind).callbacks = Make<AndroidPermissionCallbacks>();
    // The handlers capture this and are registered under it, which is the key Dispose uses to
    // remove them.
    callbacks->PermissionGranted.Add(this, [this, kind] { return OnGranted(kind); });
    callbacks->PermissionDenied.Add(this, [this, kind] { return OnDenied(kind); });
    callbacks->PermissionDeniedAndDontAskAgain.Add(
        this, [this, kind] { return OnDeniedAndDontAskAgain(kind); });
  }
}

void AndroidPermissionService::Dispose() {
  for (Tracked* permission : {&_location, &_camera}) {
    if (const auto& callbacks = permission->callbacks) {
      callbacks->PermissionGranted.RemoveAll(this);
      callbacks->PermissionDenied.RemoveAll(this);
      callbacks->PermissionDeniedAndDontAskAgain.RemoveAll(this);
    }
  }
}

bool AndroidPermissionService::IsGranted(Kind kind) {
  // The answer below comes straight from the system and does not wait for the record, which may
  // still hold the old status when this returns.
  Synchronise(kind).Forget();
  return Permissions().HasUserAuthorizedPermission(Of(kind).name);
}

void AndroidPermissionService::RequestLocationPermission() { Request(Kind::Location); }
void AndroidPermissionService::RequestCameraPermission() { Request(Kind::Camera); }

void AndroidPermissionService::Request(Kind kind) {
  Permissions().RequestUserPermission(Of(kind).name, Of(kind).callbacks);
}

// Corrects the record when the system disagrees with it, as after a change in the device's
// settings. Only two cases write: granted but not stored as ALLOW, and not granted but stored as
// ALLOW. A stored NOT_ALLOW_AND_DONT_ASK_AGAIN therefore survives while the permission is still
// refused, and is not weakened to NOT_ALLOW.
Task<> AndroidPermissionService::Synchronise(Kind kind) {
  const bool isGranted = Permissions().HasUserAuthorizedPermission(Of(kind).name);
  const auto user = co_await _userInfoRepo->GetAsync();
  const Status stored = (*user).*Of(kind).status;
  if (isGranted && stored != Status::ALLOW) {
    co_await Store(kind, Status::ALLOW);
  } else if (!isGranted && stored == Status::ALLOW) {
    co_await Store(kind, Status::NOT_ALLOW);
  }
}

Task<> AndroidPermissionService::OnGranted(Kind kind) {
  Tracked& permission = Of(kind);
  // A location listener that reads the record now may still find the old status; a camera
  // listener, called after Store, finds ALLOW.
  if (permission.reportsGrantFirst) permission.answered.Raise(ResultType::ALLOW);
  co_await Store(kind, Status::ALLOW);
  if (!permission.reportsGrantFirst) permission.answered.Raise(ResultType::ALLOW);
}

// Reports by the status stored before this refusal and then stores the new one. From Android 11
// on, with NOT_ALLOW in the record, the first refusal reports and stores NOT_ALLOW; the second
// still reports NOT_ALLOW but stores NOT_ALLOW_AND_DONT_ASK_AGAIN, which the next refusal then
// reports.
Task<> AndroidPermissionService::OnDenied(Kind kind) {
  Tracked& permission = Of(kind);
  Status status = Status::NOT_ALLOW;
  const auto user = co_await _userInfoRepo->GetAsync();
  const Status stored = (*user).*permission.status;
  // The version test comes first, so refusals on older systems are not counted at all.
  if (AndroidSdkLevel(AppWide<Phone>().Java()) >= kAndroid11 && ++permission.deniedCount >= 2) {
    status = Status::NOT_ALLOW_AND_DONT_ASK_AGAIN;
  }
  permission.answered.Raise(stored == Status::NOT_ALLOW_AND_DONT_ASK_AGAIN
                                ? ResultType::NOT_ALLOW_AND_DONT_ASK_AGAIN
                                : ResultType::NOT_ALLOW);
  co_await Store(kind, status);
}

Task<> AndroidPermissionService::OnDeniedAndDontAskAgain(Kind kind) {
  Tracked& permission = Of(kind);
  const auto user = co_await _userInfoRepo->GetAsync();
  // The old status has to be read before Store overwrites it; otherwise even the first such
  // refusal would be reported as NOT_ALLOW_AND_DONT_ASK_AGAIN.
  permission.answered.Raise((*user).*permission.status == Status::NOT_ALLOW_AND_DONT_ASK_AGAIN
                                ? ResultType::NOT_ALLOW_AND_DONT_ASK_AGAIN
                                : ResultType::NOT_ALLOW);
  co_await Store(kind, Status::NOT_ALLOW_AND_DONT_ASK_AGAIN);
}

Task<> AndroidPermissionService::Store(Kind kind, Status status) {
  // Fetches the record again instead of taking it from the caller, then changes one field and
  // hands the whole record back to the repository.
  const auto user = co_await _userInfoRepo->GetAsync();
  (*user).*Of(kind).status = status;
  co_await _userInfoRepo->Update(user);
}

// Builds the intent step by step through the Java bridge. Each signature string must agree with
// the arguments beside it, and startActivity comes last because it acts on the finished intent.
void AndroidPermissionService::OpenDevicePermissionSetting() {
  IJavaBridge& java = AppWide<Phone>().Java();
  const JavaObject activity = java.CurrentActivity();
  const auto packageName =
      JavaAs<std::string>(java.Call(activity, "getPackageName", "()Ljava/lang/String;"));
  // Gives a URI made of the scheme "package" and the app's own package name, which tells the
  // settings which app's page to show.
  const auto uri = JavaAs<JavaObject>(
      java.CallStatic("android/net/Uri", "fromParts",
                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Landroid/net/Uri;",
                      std::string("package"), packageName, std::monostate()));
  const JavaObject intent =
      java.New("android/content/Intent", "(Ljava/lang/String;Landroid/net/Uri;)V",
               std::string("android.settings.APPLICATION_DETAILS_SETTINGS"), uri);
  java.Call(intent, "addCategory", "(Ljava/lang/String;)Landroid/content/Intent;",
            std::string("android.intent.category.DEFAULT"));
  constexpr int32_t kNewTask = 0x10000000;
  java.Call(intent, "setFlags", "(I)Landroid/content/Intent;", kNewTask);
  java.Call(activity, "startActivity", "(Landroid/content/Intent;)V", intent);
}

}  // namespace miravo
