#pragma once

#include "hostbridge/permissions/PermissionService.h"
#include "platform/device/AndroidPermissions.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"

namespace miravo {

/// Android's runtime permissions, with their last known outcome kept in the user record.
///
/// A refusal that makes the system stop asking is reported as NOT_ALLOW; only once the record
/// already says so does a request report NOT_ALLOW_AND_DONT_ASK_AGAIN. From Android 11 on the
/// system stops asking after two refusals, which this service counts for as long as it lives.
class AndroidPermissionService final : public PermissionService<IInitializable, IDisposable> {
 public:
  explicit AndroidPermissionService(Ref<IUpdatableRepository<UserInfoModel>> userInfoRepo);

  void Initialize() override;
  void Dispose() override;

  /// Also brings the record in line with the system, later; a failure of that is only logged.
  bool IsLocationPermissionGranted() override { return IsGranted(Kind::Location); }
  void RequestLocationPermission() override;
  bool IsCameraPermissionGranted() override { return IsGranted(Kind::Camera); }
  void RequestCameraPermission() override;
  /// Throws `JavaError` when the settings page cannot be opened.
  void OpenDevicePermissionSetting() override;

 private:
  using Status = UserInfoModel::PermissionStatus;

  enum class Kind { Location, Camera };

  struct Tracked {
    std::string name;
    Status UserInfoModel::* status;
    Event<ResultType>& answered;
    Ref<AndroidPermissionCallbacks> callbacks;
    int32_t deniedCount = 0;
    /// Location reports a grant before it is stored, the camera after.
    bool reportsGrantFirst;
  };

  Tracked& Of(Kind kind) { return kind == Kind::Location ? _location : _camera; }
  bool IsGranted(Kind kind);
  void Request(Kind kind);

  Task<> Synchronise(Kind kind);
  Task<> OnGranted(Kind kind);
  Task<> OnDenied(Kind kind);
  Task<> OnDeniedAndDontAskAgain(Kind kind);
  Task<> Store(Kind kind, Status status);

  Ref<IUpdatableRepository<UserInfoModel>> _userInfoRepo;
  Tracked _location;
  Tracked _camera;
};

}  // namespace miravo
