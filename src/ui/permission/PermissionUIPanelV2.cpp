/*
 * Walks the visitor through the permissions that a storybook needs before its AR scene starts. The
 * setup buttons themselves record what is still open: one that can be tapped stands for a
 * permission not yet settled, and the bottom start button turns on when none is left. That state
 * is worked out at opening, after a request's result, after the map consent and when the app
 * resumes. Starting first stores that the terms are accepted and then hands over to the AR start
 * service. OnOpen adds the signal handlers and OnClose removes the same ones, so the two must be
 * changed together.
 */
#include "ui/permission/PermissionUIPanelV2.h"

#include "ar/start/IArStarterService.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "foundation/utilities/Logger.h"
#include "gameplay/actions/IEventActionRouter.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "platform/widgets/text/Text.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"
#include "shell/startup/UserGlobalSetting.h"
#include "ui/controls/HyperlinkText.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/PanelContent.h"
#include "ui/framework/UiPanelAnimationController.h"
#include "ui/permission/PermissionHalfSheetController.h"

namespace miravo {

void PermissionUIPanelV2::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_permissionService, _hostLifeCycleEventSignalBus, _storyInfoRepo, _configLoader,
         _userGlobalSetting);
  // Either may be unbound. StartArSceneAsync checks for the AR start before it uses it, and
  // OpenLink passes the router on as it is.
  inject.Optional(_arStarterService);
  inject.Optional(_eventActionRouter);
}

void PermissionUIPanelV2::Fields(FieldList& fields) {
  UIPanel::Fields(fields);
  fields("_hyperTextColor", _hyperTextColor);
  fields("_bottomBtnTextActiveColor", _bottomBtnTextActiveColor);
  fields("_bottomBtnTextInactiveColor", _bottomBtnTextInactiveColor);
}

void PermissionUIPanelV2::Methods(MethodList& methods) {
  UIPanel::Methods(methods);
  methods("OpenLink", this, &PermissionUIPanelV2::OpenLink);
}

Task<> PermissionUIPanelV2::OnOpen() {
  BindUiObjects();
  // Not awaited, so the panel opens without waiting for the configuration; the buttons take their
  // states when it arrives.
  SetUp().Forget();

  IPermissionService& permissions = *_permissionService;
  permissions.OnLocationPermissionRequestResult().Add(this, &PermissionUIPanelV2::OnLocationResult);
  permissions.OnCameraPermissionRequestResult().Add(this, &PermissionUIPanelV2::OnCameraResult);
  // Each result has two handlers: the one above updates the button, this one decides whether the
  // half sheet is needed.
  permissions.OnLocationPermissionRequestResult().Add(this,
                                                      &PermissionUIPanelV2::OnLocationHalfSheet);
  permissions.OnCameraPermissionRequestResult().Add(this, &PermissionUIPanelV2::OnCameraHalfSheet);
  // The visitor can change a permission in the phone's settings and come back. No request was made
  // then, so no result reports it, and the states have to be read again on resume.
  _hostLifeCycleEventSignalBus->OnAppResumeSignal.Add(this,
                                                      &PermissionUIPanelV2::CheckPermissionStatus);

  AddButtonOnClickListener(_backButton, &PermissionUIPanelV2::GoBack);
  AddButtonOnClickListener(_homeButton, &PermissionUIPanelV2::NavigateToBaseApp);
  AddButtonOnClickListener(_locationPermissionSetupButton, &PermissionUIPanelV2::RequestLocation);
  AddButtonOnClickListener(_cameraPermissionSetupButton, &PermissionUIPanelV2::RequestCamera);
  AddButtonOnClickListener(_baiduPermissionSetupButton, [this] { GrantMapConsent().Forget(); });
  AddButtonOnClickListener(_bottomStartButton, &PermissionUIPanelV2::StartArScene);

  // Stands after the handlers are added, so that the results of these two requests reach them. The
  // scene is started without waiting for the answers.
  if (_userGlobalSetting->QuickStart) {
    permissions.RequestLocationPermission();
    permissions.RequestCameraPermission();
    StartArScene();
    Logger::Warn("[RapidDebug] Skipped permission page");
  }
  co_return;
}

Task<> PermissionUIPanelV2::OnClose() {
  if (_uiPanelAnimationController) co_await _uiPanelAnimationController->CloseForGood();
  IPermissionService& permissions = *_permissionService;
  permissions.OnLocationPermissionRequestResult().Remove(this,
                                                         &PermissionUIPanelV2::OnLocationResult);
  permissions.OnCameraPermissionRequestResult().Remove(this, &PermissionUIPanelV2::OnCameraResult);
  permissions.OnLocationPermissionRequestResult().Remove(this,
                                                         &PermissionUIPanelV2::OnLocationHalfSheet);
  permissions.OnCameraPermissionRequestResult().Remove(this,
                                                       &PermissionUIPanelV2::OnCameraHalfSheet);
  _hostLifeCycleEventSignalBus->OnAppResumeSignal.Remove(
      this, &PermissionUIPanelV2::CheckPermissionStatus);
  co_await UIPanel::OnClose();
}

void PermissionUIPanelV2::OpenLink(std::string linkKey) {
  OpenLinkOf(_eventActionRouter, std::move(linkKey), "PermissionUIPanelV2");
}

void PermissionUIPanelV2::BindUiObjects() {
  _uiPanelAnimationController = Owner().GetComponent<UiPanelAnimationController>();
  _backButton = BindUiObj<Button>(BackButtonPath);
  _homeButton = BindUiObj<Button>(HomeButtonPath);
  _locationPermissionSetupButton = BindUiObj<Button>(LocationButtonPath);
  _cameraPermissionSetupButton = BindUiObj<Button>(CameraButtonPath);
  // Only storybooks with the interactive map have the map group.
  if (Owner().Find(MapButtonPath)) _baiduPermissionSetupButton = BindUiObj<Button>(MapButtonPath);
  _permissionHalfSheetController = BindUiObj<PermissionHalfSheetController>(HalfSheetPath);
  _bottomStartButton = BindUiObj<Button>(NextButtonPath);
  _bottomStartButtonText = BindUiObj<Text>(NextButtonTextPath);
  // Asked for with Find first because the text is optional: binding a missing widget would log a
  // warning for a normal template.
  if (Owner().Find(MapPrivacyTextPath)) {
    _baiduMapHyperlinkText = BindUiObj<HyperlinkText>(MapPrivacyTextPath);
  }
  _tAndCuiHyperlinkText = BindUiObj<HyperlinkText>(TermsTextPath);
  for (const auto& text : {_baiduMapHyperlinkText, _tAndCuiHyperlinkText}) {
    if (text) text->SetInnerTextColor(_hyperTextColor);
  }
}

Task<> PermissionUIPanelV2::SetUp() {
  // The start button is derived from the setup buttons, so their states, the awaited map consent
  // included, must be settled before it is worked out.
  co_await UpdateSetupButtonState();
  TogglePermissionPageStartBtn();
  UpdateTermsText().Forget();
}

Task<> PermissionUIPanelV2::UpdateTermsText() {
  // The record is also kept for StartArSceneAsync, which then need not read it again.
  _storyInfoModel = co_await _storyInfoRepo->GetAsync();
  if (_tAndCuiHyperlinkText) {
    // Hidden only when a stored record says that the terms were accepted; no record counts as not
    // accepted.
    _tAndCuiHyperlinkText->Owner().SetActive(!_storyInfoModel || !_storyInfoModel->isAcceptedTAndC);
  }
}

Task<> PermissionUIPanelV2::UpdateSetupButtonState() {
  const auto setting = co_await _configLoader->GetAsync<AppGeneralSettingModel>(false);
  // On only while the permission is both required and not granted. Required and granted gives off,
  // and so does not required, so neither holds the start back.
  if (_locationPermissionSetupButton) {
    _locationPermissionSetupButton->SetInteractable(
        setting->RequireLocationPermission && !_permissionService->IsLocationPermissionGranted());
  }
  if (_cameraPermissionSetupButton) {
    _cameraPermissionSetupButton->SetInteractable(setting->RequireCameraPermission &&
                                                  !_permissionService->IsCameraPermissionGranted());
  }
  if (setting->RequireInteractiveMapPermission && _baiduPermissionSetupButton) {
    const bool hasConsent = co_await _permissionService->GetBaiduMapPermission();
    _baiduPermissionSetupButton->SetInteractable(!hasConsent);
  }
}

// With location settled, camera still open and no map button, the three checks give false, true,
// false: isReady is false, and start stays off in the inactive colour.
void PermissionUIPanelV2::TogglePermissionPageStartBtn() {
  const bool isReady = !IsOn(_locationPermissionSetupButton) &&
                       !IsOn(_cameraPermissionSetupButton) && !IsOn(_baiduPermissionSetupButton);
  if (_bottomStartButton) _bottomStartButton->SetInteractable(isReady);
  if (_bottomStartButtonText) {
    _bottomStartButtonText->SetColor(isReady ? _bottomBtnTextActiveColor
                                             : _bottomBtnTextInactiveColor);
  }
}

// A missing button counts as settled, so a template without the map group is not held up by it.
bool PermissionUIPanelV2::IsOn(const Ref<Button>& button) {
  return button && button->IsInteractable();
}

void PermissionUIPanelV2::CheckPermissionStatus() { CheckPermissionStatusAsync().Forget(); }

Task<> PermissionUIPanelV2::CheckPermissionStatusAsync() {
  co_await UpdateSetupButtonState();
  TogglePermissionPageStartBtn();
}

// The map consent has no result handler here, so the states are refreshed directly, and only after
// the consent has been stored, so that the check reads the new answer.
Task<> PermissionUIPanelV2::GrantMapConsent() {
  co_await _permissionService->SetBaiduMapPermission();
  co_await CheckPermissionStatusAsync();
}

void PermissionUIPanelV2::StartArScene() { StartArSceneAsync().Forget(); }

Task<> PermissionUIPanelV2::StartArSceneAsync() {
  // A start can come before UpdateTermsText has finished its read, as with QuickStart, so the
  // record is fetched here when it is still empty.
  if (!_storyInfoModel) _storyInfoModel = co_await _storyInfoRepo->GetAsync();
  // The shell stores a default record at the first run; a missing one starts afresh.
  if (!_storyInfoModel) _storyInfoModel = Make<StoryInfoModel>();
  // Pressing start is what counts as accepting the terms. The update is awaited, so the acceptance
  // is written before the AR scene takes over.
  _storyInfoModel->isAcceptedTAndC = true;
  co_await _storyInfoRepo->Update(_storyInfoModel);
  if (!_arStarterService) {
    throw InvalidOperationError(
        "[PermissionUIPanelV2] This storybook binds no AR start: there is nothing to start.");
  }
  _arStarterService->StartArScene();
}

// Goes by the reported result alone, without asking the service again. Any answer but ALLOW leaves
// the button on for another try, which in turn keeps start off.
void PermissionUIPanelV2::OnLocationResult(ResultType result) {
  if (_locationPermissionSetupButton) {
    _locationPermissionSetupButton->SetInteractable(result != ResultType::ALLOW);
  }
  TogglePermissionPageStartBtn();
}

void PermissionUIPanelV2::OnCameraResult(ResultType result) {
  if (_cameraPermissionSetupButton) {
    _cameraPermissionSetupButton->SetInteractable(result != ResultType::ALLOW);
  }
  TogglePermissionPageStartBtn();
}

// After a plain refusal the visitor can simply tap the setup button again, so nothing opens. Only
// when the system will not ask any more does the sheet point to the phone's settings.
void PermissionUIPanelV2::OnLocationHalfSheet(ResultType result) {
  if (result == ResultType::NOT_ALLOW_AND_DONT_ASK_AGAIN && _permissionHalfSheetController) {
    _permissionHalfSheetController->ShowLocationHalfSheet();
  }
}

void PermissionUIPanelV2::OnCameraHalfSheet(ResultType result) {
  if (result == ResultType::NOT_ALLOW_AND_DONT_ASK_AGAIN && _permissionHalfSheetController) {
    _permissionHalfSheetController->ShowCameraHalfSheet();
  }
}

void PermissionUIPanelV2::RequestLocation() { _permissionService->RequestLocationPermission(); }

void PermissionUIPanelV2::RequestCamera() { _permissionService->RequestCameraPermission(); }

// Closes whichever panel is on top, which is this one as long as nothing covers it.
void PermissionUIPanelV2::GoBack() { UIManager->CloseTopPanel().Forget(); }

}  // namespace miravo
