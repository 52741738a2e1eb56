#pragma once

#include <vector>

#include "ar/editions/IGameManager.h"
#include "ar/start/IArStarterService.h"
#include "ar/start/RangeChecker.h"
#include "ar/state/ISystemStateManager.h"
#include "content/config/IConfigLoader.h"
#include "hostbridge/permissions/IPermissionService.h"
#include "platform/core/tasks/Task.h"
#include "platform/inject/Service.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

struct AppGeneralSettingModel;

/// Lets the visitor into the lens view only once the storybook's terms are accepted, the
/// permissions that its "appGeneralSetting" requires are granted and, where it needs the visitor's
/// location, the location service is on and the visitor is in the park. A failed check opens the
/// permission page or the out-of-range page; an error ends the flow with nothing shown, and raises
/// `OnStartFailed`. Keeps no state: each start runs every check again.
class ArStarterService : public Service<IArStarterService> {
 public:
  /// The first of `gameManagers` is the edition; a storybook without one has no lens view.
  ArStarterService(Ref<IUpdatableRepository<StoryInfoModel>> storyInfoRepo,
                   Ref<IPermissionService> permissionService,
                   Ref<IServiceAvailabilityChecker> serviceAvailabilityChecker,
                   Ref<IUIManager> uiManager, Ref<RangeChecker> rangeChecker,
                   Ref<IConfigLoader> appGeneralSettingRepo,
                   std::vector<Ref<IGameManager>> gameManagers,
                   Ref<ISystemStateManager> systemStateManager);

  void StartArScene() override;
  bool HasLensView() const override { return _gameManager != nullptr; }

  /// Whether the permissions that the setting requires are granted; the map consent is the host's.
  Task<bool> IsPermissionsGranted(Ref<AppGeneralSettingModel> setting);

 private:
  Task<> Run();
  Task<> AskForPermission();
  Task<> GoToLensView();
  /// Awaits the flow, and reports its error.
  Task<> Reported(Task<> flow);

  Ref<IUpdatableRepository<StoryInfoModel>> _storyInfoRepo;
  Ref<IPermissionService> _permissionService;
  Ref<IServiceAvailabilityChecker> _serviceAvailabilityChecker;
  Ref<IUIManager> _uiManager;
  Ref<RangeChecker> _rangeChecker;
  Ref<IConfigLoader> _appGeneralSettingRepo;
  Ref<IGameManager> _gameManager;
  Ref<ISystemStateManager> _systemStateManager;
};

}  // namespace miravo
