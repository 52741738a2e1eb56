/*
 * Runs the image-tracking lens view: it loads the lenses and settings, turns taps into service
 * calls, and shows or hides widget groups as tracking and recording change. OnOpen adds the
 * listeners and starts Setup, which loads the data, reports the first lens and brings the view up
 * to date. After that, control arrives through the events of the services, and ApplyUiState turns
 * a state into visible groups through one table. The instruction and the analytics both look
 * lenses up in _filterData, which set-up fills. OnClose stops a running recording and removes the
 * toggle and service listeners.
 */
#include "lensview/image/LensViewUIPanelV2.h"

#include <array>
#include <cmath>

#include "ar/camera/ICameraProvider.h"
#include "ar/editions/IGameManager.h"
#include "ar/filters/LensViewFilterProvider.h"
#include "ar/imagetarget/ImageTargetArService.h"
#include "ar/session/ArEngineLifecycle.h"
#include "ar/state/IArStatusManager.h"
#include "content/bundles/IAssetLoader.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "content/localisation/ILocalizationService.h"
#include "hostbridge/analytics/IAAManager.h"
#include "lensview/capture/IScreenShotService.h"
#include "lensview/capture/IVideoRecordService.h"
#include "lensview/carousel/FilterController.h"
#include "lensview/signals/CameraStateHandler.h"
#include "lensview/signals/UIStateService.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/pictures/Sprite.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/input/Input.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/Text.h"
#include "shell/usersettings/UserSettingService.h"
#include "ui/framework/IUIManager.h"

namespace miravo {
namespace {

constexpr float kFocusExtent = 0.25F;

/// Whether a group shows in a state; `Rule` leaves it to the capture-ring rule.
enum class Shown { Off, On, IfVideo, Rule };

// A group that the template leaves empty is skipped, so callers need no check of their own.
void SetShown(const Ref<RectTransform>& group, bool shown) {
  if (group) group->Owner().SetActive(shown);
}

// A missing group counts as hidden. This reads the group's own flag, not whether its parents are
// active.
bool IsShown(const Ref<RectTransform>& group) { return group && group->Owner().IsActiveSelf(); }

/// Shows the child "On" of the button when `isOn`, and "Off" when not.
void ShowOnOff(const Ref<Button>& button, bool isOn) {
  // A missing button is skipped, and so is a missing child, so a button may have only one of the
  // two pictures.
  if (!button) return;
  if (const auto on = button->Owner().Find("On")) on->SetActive(isOn);
  if (const auto off = button->Owner().Find("Off")) off->SetActive(!isOn);
}

}  // namespace

void LensViewUIPanelV2::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_aaManager, _cameraProvider, _arEngineLifecycle, _lensViewFilterProvider, _configLoader,
         _localizationService, _uiStateService, _cameraStateHandler, _videoRecordService,
         _gameManager, _userSettingService, _imageTargetArService, _screenShotService,
         _arStatusManager);
}

void LensViewUIPanelV2::Fields(FieldList& fields) {
  UIPanel::Fields(fields);
  fields("rootRt", rootRt);
  fields("tapAreaBtn", tapAreaBtn);
  fields("focusFrameRt", focusFrameRt);
  fields("topRt", topRt);
  fields("topImageGroupTrackingRt", topImageGroupTrackingRt);
  fields("backBtn", backBtn);
  fields("flashlightBtn", flashlightBtn);
  fields("audioBtn", audioBtn);
  fields("helpBtn", helpBtn);
  fields("recordingTopGroupRt", recordingTopGroupRt);
  fields("recordingTimeText", recordingTimeText);
  fields("recordingButtonGroupRt", recordingButtonGroupRt);
  fields("recordingStopBtn", recordingStopBtn);
  fields("recordingClockImage", recordingClockImage);
  fields("warningRt", warningRt);
  fields("warningImage", warningImage);
  fields("warningText", warningText);
  fields("instructionGroupRt", instructionGroupRt);
  fields("instructionImage", instructionImage);
  fields("instructionText", instructionText);
  fields("instructionLocationButtonGroupRt", instructionLocationButtonGroupRt);
  fields("instructionLocationBtn", instructionLocationBtn);
  fields("filterController", filterController);
  fields("filterControlRt", filterControlRt);
  fields("cameraToggleRt", cameraToggleRt);
  fields("captureToggle", captureToggle);
  fields("recordingToggle", recordingToggle);
  fields("cameraCaptureCircleRt", cameraCaptureCircleRt);
  fields("_selectLensAaTrackingValues", _selectLensAaTrackingValues);
  fields("_capturePhotoAaTrackingValues", _capturePhotoAaTrackingValues);
  fields("_captureVideoAaTrackingValues", _captureVideoAaTrackingValues);
}

// Collects the names of the empty widget fields for the single error that OnOpen logs. The table
// is kept by hand beside Fields: a new widget needs a line in both, or its absence goes
// unreported.
std::vector<std::string> LensViewUIPanelV2::MissingWidgets() const {
  const std::pair<const char*, bool> widgets[] = {
      {"rootRt", !!rootRt},
      {"tapAreaBtn", !!tapAreaBtn},
      {"focusFrameRt", !!focusFrameRt},
      {"topRt", !!topRt},
      {"topImageGroupTrackingRt", !!topImageGroupTrackingRt},
      {"backBtn", !!backBtn},
      {"flashlightBtn", !!flashlightBtn},
      {"audioBtn", !!audioBtn},
      {"helpBtn", !!helpBtn},
      {"recordingTopGroupRt", !!recordingTopGroupRt},
      {"recordingTimeText", !!recordingTimeText},
      {"recordingButtonGroupRt", !!recordingButtonGroupRt},
      {"recordingStopBtn", !!recordingStopBtn},
      {"recordingClockImage", !!recordingClockImage},
      {"warningRt", !!warningRt},
      {"warningImage", !!warningImage},
      {"warningText", !!warningText},
      {"instructionGroupRt", !!instructionGroupRt},
      {"instructionImage", !!instructionImage},
      {"instructionText", !!instructionText},
      {"instructionLocationButtonGroupRt", !!instructionLocationButtonGroupRt},
      {"instructionLocationBtn", !!instructionLocationBtn},
      {"filterController", !!filterController},
      {"filterControlRt", !!filterControlRt},
      {"cameraToggleRt", !!cameraToggleRt},
      {"captureToggle", !!captureToggle},
      {"recordingToggle", !!recordingToggle},
      {"cameraCaptureCircleRt", !!cameraCaptureCircleRt},
  };
  std::vector<std::string> missing;
  for (const auto& [name, present] : widgets) {
    if (!present) missing.emplace_back(name);
  }
  return missing;
}

Task<> LensViewUIPanelV2::OnOpen() {
  // Missing widgets are only logged; the view still opens with the ones it has.
  if (const auto missing = MissingWidgets(); !missing.empty()) {
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    Log::Error("[LensViewUIPanelV2] The template leaves these widgets empty: " + names + ".");
  }
  // Wired first: the set-up may run to its end at once when the settings are cached, and its
  // first lens and stored torch and sound settings must reach the handlers.
  SetEvent();
  // Not awaited, so opening does not wait for the settings. Until the lenses are in _filterData,
  // the instruction and the analytics find no lens and do nothing.
  Setup().Forget();
  co_return;
}

// The lens data comes before the rest because the later steps read it: the Tracked row needs the
// video setting, and the instruction needs the selected lens.
Task<> LensViewUIPanelV2::Setup() {
  if (filterController) filterController->Init();
  co_await InitLensViewData();
  InitUiView();
  // Opened again in front of the poster, the view finds it tracked already: the last lens goes on
  // being tracked from the start of the session, before the view is open.
  if (_arStatusManager->CurrentStatus()->TrackingState == ArTrackingState::Tracked) {
    OnTrackingStateChanged(ArTrackingState::Tracked, ArTrackingState::Tracked);
  }
  // Asked for directly, so that the instruction is filled even if no change of lens or tracking
  // state is announced during set-up.
  ChangeInstructionInformation().Forget();
  _userSettingService->SetupAudio();
  // Hands the camera handler the mode of the toggle that is on now; otherwise it would hear of a
  // mode only once the visitor switches a toggle.
  ChangeCameraOperationType(true);
}

// Loads the settings and the usable lenses, starts tracking, and selects the first lens.
Task<> LensViewUIPanelV2::InitLensViewData() {
  _filterData = {};
  _lensViewSettingDataModel = co_await _configLoader->GetAsync<LensViewSettingDataModel>(false);
  _imageTrackingArFilterRepositoryDataModel =
      co_await _configLoader->GetAsync<ImageTrackingArFilterRepositorySettingDataModel>(false);
  const auto valid =
      co_await _lensViewFilterProvider->GetValidArFilters<ImageTargetArFilterJsonModel>(
          _imageTrackingArFilterRepositoryDataModel);
  for (const auto& [id, filter] : valid) _filterData[id] = filter;
  _imageTargetArService->StartArTracking();
  // Comes after the map is filled, because the handler of this change looks the new lens up there
  // for the instruction and the analytics. With no valid lens the id is empty, and both of them
  // skip it.
  _arStatusManager->ReportFilterChange(valid.empty() ? std::string() : valid.begin()->first);
}

// Connects the buttons, toggles and services to their handlers. What is added here to a toggle or
// a service event is taken off in OnClose; a new listener of that kind needs its RemoveAll there,
// or it stays behind when the view closes and is added a second time on the next opening.
void LensViewUIPanelV2::SetEvent() {
  AddButtonOnClickListener(backBtn, [this] { _gameManager->Exit(); });
  AddButtonOnClickListener(flashlightBtn,
                           [this] { _userSettingService->ToggleFlashLightSetting(); });
  AddButtonOnClickListener(audioBtn, [this] { _userSettingService->ToggleAudioSetting(); });
  AddButtonOnClickListener(helpBtn, &LensViewUIPanelV2::ShowIntroductionPage);
  AddButtonOnClickListener(recordingStopBtn, &LensViewUIPanelV2::StopRecording);
  AddButtonOnClickListener(instructionLocationBtn, &LensViewUIPanelV2::ShowInstructionLocation);
  AddButtonOnClickListener(tapAreaBtn, &LensViewUIPanelV2::SetFocusFrameToScreenPosition);
  for (const auto& toggle : {captureToggle, recordingToggle}) {
    if (toggle) toggle->OnValueChanged.Add(this, &LensViewUIPanelV2::ChangeCameraOperationType);
  }
  _arStatusManager->OnSelectedFilterChanged.Add(this, &LensViewUIPanelV2::OnSelectedFilterChanged);
  _userSettingService->OnAudioChanged.Add(this, &LensViewUIPanelV2::ToggleAudioImage);
  _userSettingService->OnFlashLightChanged.Add(this, &LensViewUIPanelV2::ToggleFlashlightImage);
  _screenShotService->OnScreenshotTaken.Add(this, &LensViewUIPanelV2::FireScreenShotAnalytics);
  _videoRecordService->OnStartRecording.Add(this, &LensViewUIPanelV2::OnStartRecording);
  _imageTargetArService->OnViewingErrorChanged.Add(this, &LensViewUIPanelV2::ToggleWarningUi);
  _arStatusManager->OnTrackingStateChanged.Add(this, &LensViewUIPanelV2::OnTrackingStateChanged);
}

Task<> LensViewUIPanelV2::OnClose() {
  // A recording ends with its view, as when the visitor goes back mid-recording; its file is
  // still saved once it is whole.
  if (_videoRecordService->IsRecording()) _videoRecordService->StopRecording();
  if (filterController) filterController->OnClose();
  for (const auto& toggle : {captureToggle, recordingToggle}) {
    if (toggle) toggle->OnValueChanged.RemoveAll(this);
  }
  _arStatusManager->OnSelectedFilterChanged.RemoveAll(this);
  _userSettingService->OnAudioChanged.RemoveAll(this);
  _userSettingService->OnFlashLightChanged.RemoveAll(this);
  _screenShotService->OnScreenshotTaken.RemoveAll(this);
  _videoRecordService->OnStartRecording.RemoveAll(this);
  _imageTargetArService->OnViewingErrorChanged.RemoveAll(this);
  _arStatusManager->OnTrackingStateChanged.RemoveAll(this);
  // This method is no coroutine: the clean-up above is done by the time it returns, and the caller
  // gets the base's task to wait for.
  return UIPanel::OnClose();
}

// Refreshes the recording time and the clock picture, and does nothing while no recording runs.
void LensViewUIPanelV2::OnTick() {
  if (!_videoRecordService->IsRecording()) return;
  if (recordingTimeText) {
    recordingTimeText->SetText(RecordingTimeText(_videoRecordService->CurrentRecordingTime()));
  }
  if (recordingClockImage) {
    // The clock empties as the recording goes on: at a ratio of 0.25 it is still 0.75 full.
    recordingClockImage->SetFillAmount(1 - _videoRecordService->GetRecordingTimeRatio());
  }
}

// Formats minutes and two-digit seconds, rounding down: 65.9 becomes 65 and reads "1:05". A
// negative time reads "0:00", and minutes are not split into hours, so 3600 reads "60:00".
std::string LensViewUIPanelV2::RecordingTimeText(float seconds) {
  const auto whole = static_cast<int>(std::floor(std::max(seconds, 0.0F)));
  return Format("{0:D1}:{1:D2}", whole / 60, whole % 60);
}

Task<> LensViewUIPanelV2::OnReEnterForeground() {
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Scanning);
  if (_videoRecordService->IsRecording()) _videoRecordService->StopRecording();
  co_return;
}

// Sets the visibility of the groups listed in the table for one state. In Tracked, for example,
// the top bar, topImageGroupTrackingRt and the filter control show, the instruction goes, the
// camera toggles depend on the video setting, and the capture ring follows its own rule.
void LensViewUIPanelV2::ApplyUiState(UiState state) {
  using enum Shown;
  struct Row {
    Ref<RectTransform> LensViewUIPanelV2::* group;
    // The state's numeric value picks the column, so the columns must keep the order of the
    // UiState values, and a new state needs an entry in each row.
    std::array<Shown, 4> shown;  // Searching, Tracked, Recording, Hidden
  };
  // Member pointers let one constant table serve any panel object. The focus frame and the warning
  // are Off in all four columns, so applying a state always takes them away; only a tap or a
  // viewing error brings them back.
  static constexpr std::array<Row, 10> kStateTable{{
      {&LensViewUIPanelV2::focusFrameRt, {Off, Off, Off, Off}},
      {&LensViewUIPanelV2::topRt, {On, On, On, Off}},
      {&LensViewUIPanelV2::topImageGroupTrackingRt, {On, On, Off, Off}},
      {&LensViewUIPanelV2::recordingTopGroupRt, {Off, Off, On, Off}},
      {&LensViewUIPanelV2::recordingButtonGroupRt, {Off, Off, On, Off}},
      {&LensViewUIPanelV2::warningRt, {Off, Off, Off, Off}},
      {&LensViewUIPanelV2::instructionGroupRt, {On, Off, Off, Off}},
      {&LensViewUIPanelV2::filterControlRt, {On, On, Off, Off}},
      {&LensViewUIPanelV2::cameraToggleRt, {Off, IfVideo, Off, Off}},
      {&LensViewUIPanelV2::cameraCaptureCircleRt, {Off, Rule, Off, Off}},
  }};
  // Video counts as disabled while the settings are not loaded or have no video section.
  const bool videoEnabled = _lensViewSettingDataModel &&
                            _lensViewSettingDataModel->VideoRecordSetting &&
                            _lensViewSettingDataModel->VideoRecordSetting->EnableVideoRecording;
  for (const Row& row : kStateTable) {
    switch (row.shown[static_cast<size_t>(state)]) {
      case Off:
        SetShown(this->*row.group, false);
        break;
      case On:
        SetShown(this->*row.group, true);
        break;
      case IfVideo:
        SetShown(this->*row.group, videoEnabled);
        break;
      case Rule:
        UpdateCameraCaptureCircleForTracking();
        break;
    }
  }
}

// Shows the capture ring only when the framing has no error, the target is tracked and nothing is
// being recorded. It reads the services' present values instead of taking arguments, so it can be
// called after any change to one of the three.
void LensViewUIPanelV2::UpdateCameraCaptureCircleForTracking() {
  SetShown(cameraCaptureCircleRt,
           _imageTargetArService->FramingError() == ImageTargetViewingError::None &&
               _arStatusManager->CurrentStatus()->TrackingState == ArTrackingState::Tracked &&
               !_videoRecordService->IsRecording());
}

void LensViewUIPanelV2::OnTrackingStateChanged(ArTrackingState state,
                                               ArTrackingState /*previous*/) {
  // While recording, tracking changes leave the Recording row in place, so losing the target does
  // not take the stop button away.
  if (_videoRecordService->IsRecording()) return;
  switch (state) {
    case ArTrackingState::Scanning:
      ApplyUiState(UiState::Searching);
      ChangeInstructionInformation().Forget();
      break;
    case ArTrackingState::Paused:
      // A pause keeps the groups as they are and refreshes only the instruction, so the view
      // behind an opened page does not change.
      ChangeInstructionInformation().Forget();
      break;
    case ArTrackingState::Tracked:
      ApplyUiState(UiState::Tracked);
      break;
    case ArTrackingState::LoadingPreview:
    case ArTrackingState::Preview:
      ApplyUiState(UiState::Hidden);
      break;
    case ArTrackingState::None:
      break;
  }
  // Needed after the switch because Paused and None apply no row; the ring still has to go once
  // the status is no longer Tracked.
  UpdateCameraCaptureCircleForTracking();
}

// Shows the warning while the target is tracked with a viewing error, and hides it once the error
// ends or a call finds the target no longer tracked. An error other than AngleTooWide gets the
// distance text.
void LensViewUIPanelV2::ToggleWarningUi(ImageTargetViewingError error) {
  const bool tracked = _arStatusManager->CurrentStatus()->TrackingState == ArTrackingState::Tracked;
  if (tracked && error != ImageTargetViewingError::None) {
    if (!IsShown(warningRt)) {
      SetShown(warningRt, true);
      if (warningText) {
        warningText->SetText(_localizationService->GetText(
            error == ImageTargetViewingError::AngleTooWide ? "WARNING_ANGLE_SUBTITLE"
                                                           : "WARNING_DISTANCE_SUBTITLE"));
      }
    }
  } else if (IsShown(warningRt)) {
    SetShown(warningRt, false);
  }
  // The ring depends on the framing as well, so it is worked out again after each report.
  UpdateCameraCaptureCircleForTracking();
}

// Runs on the service's event, not on a tap. Of the groups in the table, only topRt,
// recordingTopGroupRt and recordingButtonGroupRt stay visible.
void LensViewUIPanelV2::OnStartRecording() {
  FireRecordingStartAnalytic();
  ApplyUiState(UiState::Recording);
}

// Fills the instruction's picture, text and location button from the selected lens. An empty or
// unknown id leaves what is there untouched.
Task<> LensViewUIPanelV2::ChangeInstructionInformation() {
  const std::string filterId = _arStatusManager->CurrentStatus()->SelectedFilterId;
  const auto found = _filterData.find(filterId);
  if (filterId.empty() || found == _filterData.end()) co_return;
  // The lens is held by its own reference across the wait below, since a set-up that runs
  // meanwhile empties _filterData and would invalidate the iterator.
  const Ref<ImageTargetArFilterJsonModel> lens = found->second;
  // A lens without map details gets no location button.
  SetShown(instructionLocationButtonGroupRt,
           lens->MapDetail && lens->MapDetail->EnableLocationInstruction);
  // Loaded before anything is set, so that picture and text change together.
  const auto sprite =
      co_await AssetLoader->LoadAsset<Sprite>(lens->InstructionMarkerImagePath.value_or(""));
  if (instructionImage) instructionImage->SetSprite(sprite);
  if (instructionText) {
    instructionText->SetText(_localizationService->GetText(lens->InstructionTipKey.value_or("")));
  }
}

// The analytics use the id passed in, while the instruction reads the selected id from the current
// status, so the status must already hold the new lens when this runs.
void LensViewUIPanelV2::OnSelectedFilterChanged(const std::string& newFilterId,
                                                const std::string& /*prevFilterId*/) {
  FireSelectLensAA(newFilterId);
  ChangeInstructionInformation().Forget();
}

// Opens the introduction without waiting for it and reports tracking as paused.
void LensViewUIPanelV2::ShowIntroductionPage() {
  UIManager->ShowPanel(UiPanelType::INTRODUCTION_PAGE).Forget();
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Paused);
}

void LensViewUIPanelV2::ShowInstructionLocation() {
  if (_videoRecordService->IsRecording()) _videoRecordService->StopRecording();
  // Set before the page is requested, so that the lens to highlight is in place when the page
  // opens.
  _uiStateService->FilterLocationParam = {
      .highlightArFilterId = _arStatusManager->CurrentStatus()->SelectedFilterId,
      .useTopDownAnimator = false};
  UIManager->ShowPanel(UiPanelType::FILTER_LOCATION_MAP_PAGE).Forget();
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Paused);
}

void LensViewUIPanelV2::StopRecording() { _videoRecordService->StopRecording(); }

// Serves both toggles. The passed value does not say which toggle changed, so it is ignored and
// both are read: with neither on the mode stays as it was, and with both on video wins because it
// is set last.
void LensViewUIPanelV2::ChangeCameraOperationType(bool /*ignored*/) {
  if (captureToggle && captureToggle->IsOn()) {
    _cameraStateHandler->SetCameraOperationType(CameraOperationType::TAKE_PHOTO);
  }
  if (recordingToggle && recordingToggle->IsOn()) {
    _cameraStateHandler->SetCameraOperationType(CameraOperationType::RECORD_VIDEO);
  }
}

void LensViewUIPanelV2::ToggleFlashlightImage(bool isOn) { ShowOnOff(flashlightBtn, isOn); }

void LensViewUIPanelV2::ToggleAudioImage(bool isOn) { ShowOnOff(audioBtn, isOn); }

// Moves the camera's focus to the tapped point and shows the focus frame there.
void LensViewUIPanelV2::SetFocusFrameToScreenPosition() {
  const Vec2 pointer = AppWide<Input>().PointerPosition();
  if (focusFrameRt) {
    // Waking it again restarts whatever it plays.
    focusFrameRt->Owner().SetActive(false);
    focusFrameRt->Owner().SetActive(true);
  }
  // Comes before the check below, so that the camera focuses even when the frame cannot be placed.
  _arEngineLifecycle->SetFocusRegion(pointer, kFocusExtent);
  const auto camera = _cameraProvider->Camera();
  if (!camera || !focusFrameRt || !rootRt) return;
  // Turns screen pixels into a share of the picture, then into an offset from the root's centre,
  // which is where the frame must be anchored. A tap at (540, 960) on 1080 by 1920 pixels gives
  // (0.5, 0.5); in a root of 400 by 800 that is (200, 400) less (200, 400), the centre. A tap at
  // (0, 0) gives (-200, -400).
  const Vec2 viewport = pointer / camera->PixelSize();
  const Vec2 size = rootRt->GetRect().Size();
  focusFrameRt->SetAnchoredPosition(viewport * size - size / 2.0F);
}

void LensViewUIPanelV2::FireSelectLensAA(const std::string& filterId) {
  FireAnalytics(_selectLensAaTrackingValues, filterId);
}

void LensViewUIPanelV2::FireScreenShotAnalytics() {
  FireAnalytics(_capturePhotoAaTrackingValues, _arStatusManager->CurrentStatus()->SelectedFilterId);
}

void LensViewUIPanelV2::FireRecordingStartAnalytic() {
  FireAnalytics(_captureVideoAaTrackingValues, _arStatusManager->CurrentStatus()->SelectedFilterId);
}

// Sends one event per stored template, with the lens's name put into the event's name: "photo_{0}"
// and a lens called "Fox" give "photo_Fox". An id that is not in _filterData sends nothing, and a
// lens without a name fills in an empty text.
void LensViewUIPanelV2::FireAnalytics(const std::vector<ValueContent>& templates,
                                      const std::string& filterId) {
  const auto found = _filterData.find(filterId);
  if (found == _filterData.end()) return;
  const std::string filterName = found->second->FilterName.value_or("");
  for (const ValueContent& stored : templates) {
    // Built as a new value, so that the stored template keeps its placeholder for the next lens.
    ValueContent event{stored.trackType, Format(stored.name, filterName), stored.data};
    _aaManager->FireAnalyticEvent(event);
  }
}

}  // namespace miravo
