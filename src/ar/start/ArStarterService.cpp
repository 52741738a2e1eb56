/*
 * Runs a chain of checks in a fixed order (terms, permissions, location service, range) and stops
 * at the first that fails. StartArScene launches the chain without waiting for it; Run then shows
 * a page, throws, or hands over to GoToLensView. Both the chain and the handover are wrapped in
 * Reported, which turns an error into a log entry and OnStartFailed.
 */
#include "ar/start/ArStarterService.h"

#include "ar/editions/IGameManager.h"
#include "ar/start/RangeChecker.h"
#include "ar/state/ISystemStateManager.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "foundation/utilities/Logger.h"
#include "hostbridge/permissions/IPermissionService.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

ArStarterService::ArStarterService(Ref<IUpdatableRepository<StoryInfoModel>> storyInfoRepo,
                                   Ref<IPermissionService> permissionService,
                                   Ref<IServiceAvailabilityChecker> serviceAvailabilityChecker,
                                   Ref<IUIManager> uiManager, Ref<RangeChecker> rangeChecker,
                                   Ref<IConfigLoader> appGeneralSettingRepo,
                                   std::vector<Ref<IGameManager>> gameManagers,
                                   Ref<ISystemStateManager> systemStateManager)
    : _storyInfoRepo(std::move(storyInfoRepo)),
      _permissionService(std::move(permissionService)),
      _serviceAvailabilityChecker(std::move(serviceAvailabilityChecker)),
      _uiManager(std::move(uiManager)),
      _rangeChecker(std::move(rangeChecker)),
      _appGeneralSettingRepo(std::move(appGeneralSettingRepo)),
      _gameManager(gameManagers.empty() ? nullptr : gameManagers.front()),
      _systemStateManager(std::move(systemStateManager)) {}

void ArStarterService::StartArScene() { Reported(Run()).Forget(); }

/// Sends the visitor to the first check that fails, or into the lens view.
Task<> ArStarterService::Run() {
  const auto story = co_await _storyInfoRepo->GetAsync();
  // A missing story record counts as terms not accepted, and leads to the same page as a missing
  // permission.
  if (!story || !story->isAcceptedTAndC) co_return co_await AskForPermission();

  const auto setting = co_await _appGeneralSettingRepo->GetAsync<AppGeneralSettingModel>(false);
  if (!co_await IsPermissionsGranted(setting)) co_return co_await AskForPermission();

  // Without the location requirement the range is not checked either, even if the setting lists
  // areas. The handover is detached and so needs its own Reported: Run has ended by then and
  // cannot pass its errors on.
  if (!setting->RequireLocationPermission) co_return Reported(GoToLensView()).Forget();
  // This ends in Reported, as a failed start, and not on a page.
  if (!_serviceAvailabilityChecker->IsLocationServiceAvailable()) {
    throw InvalidOperationError("Location service not available");
  }
  if (co_await _rangeChecker->CheckIsInRange()) co_return Reported(GoToLensView()).Forget();
  co_await _uiManager->ShowPanel(UiPanelType::OUT_OF_RANGE_PAGE, false, {});
}

// The map consent comes last because it has to be awaited: with a required camera permission
// refused, the answer is false without asking for it. A setting that requires nothing gives true.
Task<bool> ArStarterService::IsPermissionsGranted(Ref<AppGeneralSettingModel> setting) {
  if (setting->RequireCameraPermission && !_permissionService->IsCameraPermissionGranted()) {
    co_return false;
  }
  if (setting->RequireLocationPermission && !_permissionService->IsLocationPermissionGranted()) {
    co_return false;
  }
  if (setting->RequireInteractiveMapPermission) {
    co_return co_await _permissionService->GetBaiduMapPermission();
  }
  co_return true;
}

Task<> ArStarterService::AskForPermission() {
  _systemStateManager->ReportSystemStateChange(SystemState::Permission);
  Logger::Log("Permission not granted");
  co_await _uiManager->ShowPanel(UiPanelType::PERMISSION_PAGE, false, {});
}

Task<> ArStarterService::GoToLensView() {
  Logger::Log("[ArStarterService] GoToLensView");
  // Checked before the panels are closed, so that a storybook without an edition keeps the screen
  // it is on.
  if (!_gameManager) {
    throw InvalidOperationError(
        "[ArStarterService] This storybook binds no AR edition: there is no lens view to open.");
  }
  // Started from the permission page, this closes it and the landing page below it.
  _uiManager->CloseTopPanel().Forget();
  _uiManager->CloseTopPanel().Forget();
  // Awaited, unlike the two closings, so the edition starts only after this call has completed.
  co_await _uiManager->ShowLoadingPanel();
  co_await _gameManager->StartService();
}

// Takes the task by value, so the coroutine's frame owns it until it ends. Errors other than
// cancellation stop here, and the returned task then completes normally.
Task<> ArStarterService::Reported(Task<> flow) {
  try {
    co_await flow;
  } catch (const CanceledError&) {
    // A cancelled flow is no failed start: it is neither logged here nor raised as OnStartFailed.
    throw;
  } catch (...) {
    Log::Exception(std::current_exception());
    OnStartFailed.Raise();
  }
}

}  // namespace miravo
