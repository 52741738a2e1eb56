/*
 * Holds the behaviour that area lens views share: listening to services and widgets, the recording
 * clock, the exposure slider, the effect toggles and the analytics. LoadEnabledArFilters takes the
 * current area and its lenses; SelectedLens then looks up the id selected in the AR status among
 * them, and the toggles, the sound, the anchor image and the lens analytics build on its answer.
 * Until that load ends there is no lens, and these parts do nothing or use a default.
 * RemoveCommonEvents undoes SetCommonEvents and also drops handlers for further events.
 */
#include "lensview/area/AreaLensView.h"

#include <algorithm>
#include <cmath>

#include "ar/area/AreaTargetTrackingService.h"
#include "ar/area/IAreaTarget.h"
#include "ar/area/IAreaTargetDataProvider.h"
#include "ar/camera/ICameraProvider.h"
#include "ar/camera/IExposureController.h"
#include "ar/direction/IEffectDirectionProvider.h"
#include "ar/editions/IGameManager.h"
#include "ar/session/ArEngineLifecycle.h"
#include "ar/state/IArStatusManager.h"
#include "ar/sun/ISunConditionService.h"
#include "content/bundles/IAssetLoader.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "content/localisation/ILocalizationService.h"
#include "content/tags/ISceneObjectTagService.h"
#include "hostbridge/analytics/IAAManager.h"
#include "lensview/capture/IScreenShotService.h"
#include "lensview/capture/IVideoRecordService.h"
#include "lensview/signals/IUiSignalBus.h"
#include "lensview/signals/LensViewStateHandler.h"
#include "platform/core/loop/Waits.h"
#include "platform/motion/animator/Animator.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/pictures/Sprite.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/input/Input.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/Text.h"
#include "shell/settings/AppSymbols.h"
#include "shell/sound/SoundManager.h"
#include "shell/usersettings/UserSettingService.h"
#include "ui/framework/IUIManager.h"

namespace miravo {
namespace {

constexpr float kFocusExtent = 0.25F;
constexpr std::string_view kFlashlightOn = "FlashlightOn";
constexpr std::string_view kAudioOn = "AudioOn";

void SetShown(const Ref<RectTransform>& group, bool shown) {
  if (group) group->Owner().SetActive(shown);
}

/// "Magics/Effects/Comet.prefab" → "Comet".
std::string EffectName(std::string_view path) {
  // The dot is looked for in the file part alone, so a dot in a folder name cuts nothing. Only the
  // last one counts: "Comet.big.prefab" gives "Comet.big".
  const auto slash = path.rfind('/');
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (const auto dot = file.rfind('.'); dot != std::string_view::npos) file = file.substr(0, dot);
  return std::string(file);
}

}  // namespace

void AreaLensView::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_areaTargetDataProvider, _configLoader, _localizationService, _sceneObjectTagService,
         _aaManager, _exposureController, _soundManager, _userSettingService, _uiSignalBus,
         _lensViewStateHandler, _areaTargetTrackingService, _gameManager, _videoRecordService,
         _screenShotService, _arStatusManager, _effectDirectionProvider, _cameraProvider,
         _arEngineLifecycle, _sunConditionService);
}

void AreaLensView::Fields(FieldList& fields) {
  UIPanel::Fields(fields);
  fields("_selectLensAaTrackingValues", _selectLensAaTrackingValues);
  fields("_capturePhotoAaTrackingValues", _capturePhotoAaTrackingValues);
  fields("_capturePhotoFinishAaTrackingValues", _capturePhotoFinishAaTrackingValues);
  fields("_captureVideoAaTrackingValues", _captureVideoAaTrackingValues);
  fields("_captureVideoFinishAaTrackingValues", _captureVideoFinishAaTrackingValues);
  fields("_additionalInfoAaTrackingValues", _additionalInfoAaTrackingValues);
  fields("_moreInfoAaTrackingValues", _moreInfoAaTrackingValues);
  fields("_flashOnAaTrackingValues", _flashOnAaTrackingValues);
  fields("_flashOffAaTrackingValues", _flashOffAaTrackingValues);
  fields("_audioOnAaTrackingValues", _audioOnAaTrackingValues);
  fields("_audioOffAaTrackingValues", _audioOffAaTrackingValues);
  fields("_exposureAATrackingValues", _exposureAATrackingValues);
}

// Answers one table cell for the given conditions. Keep gives false just as Off does, so a caller
// that wants Keep to leave a widget alone has to test for it beforehand.
bool AreaLensView::Holds(Cell cell, const Conditions& c) {
  switch (cell) {
    case Cell::Keep:
    case Cell::Off:
      return false;
    case Cell::On:
      return true;
    case Cell::IfRecording:
      return c.recording;
    case Cell::IfNotRecording:
      return !c.recording;
    case Cell::IfSound:
      return c.sound;
    case Cell::IfVideo:
      return c.video;
    case Cell::IfDeck:
      return c.deck;
    case Cell::IfNotDeck:
      return !c.deck;
    case Cell::IfLeft:
      return c.left;
    case Cell::IfRight:
      return c.right;
    case Cell::IfZone:
      return c.zone;
    case Cell::IfNotZone:
      return !c.zone;
    case Cell::IfSignage:
      return c.signage;
    case Cell::IfNotSignage:
      return !c.signage;
  }
  return false;
}

std::string AreaLensView::RecordingTimeText(float seconds) {
  // Rounds down, so 65.9 s shows as "1:05". A negative time shows as "0:00", and minutes never
  // turn into hours: 3600 s is "60:00".
  const auto whole = static_cast<int>(std::floor(std::max(seconds, 0.0F)));
  return Format("{0:D1}:{1:D2}", whole / 60, whole % 60);
}

// Collects the play periods of the effects of all lenses, under the effects' file names. An effect
// without a path or with a period of zero or less gets no entry, so a lookup has to cope with a
// missing name.
std::map<std::string, float> AreaLensView::InvokeTimeSpends(
    const RududAvurSettingDataRepositoryModel& settings) {
  std::map<std::string, float> periods;
  if (!settings.ArFilters) return periods;
  for (const auto& [id, lens] : *settings.ArFilters) {
    if (!lens.ArEffects) continue;
    for (const AreaTargetEffectJsonModel& effect : *lens.ArEffects) {
      if (effect.EffectPath.value_or("").empty() || effect.InvokeTimeSpend <= 0) continue;
      const std::string name = EffectName(*effect.EffectPath);
      // The key leaves out the folder, and emplace never overwrites: "A/Comet.prefab" with 3 s
      // followed by "B/Comet.prefab" with 5 s keeps 3 s for "Comet". The same effect used by two
      // lenses warns as well.
      if (!periods.emplace(name, effect.InvokeTimeSpend).second) {
        Log::Warning(Format(
            "Two effects are named '{0}' (the second in the lens '{1}'); the first one's play "
            "period, {2} s, is kept.",
            name, id, periods[name]));
      }
    }
  }
  return periods;
}

void AreaLensView::SetCommonEvents() {
  _areaTargetTrackingService->OnSearchTargetTimeout.Add(this,
                                                        &AreaLensView::ShowSearchTargetFailUi);
  _areaTargetTrackingService->OnPreTimeoutAlert.Add(this, &AreaLensView::ShowScanningTip);
  _videoRecordService->OnStartRecording.Add(this, &AreaLensView::OnStartRecording);
  _videoRecordService->OnStopRecording.Add(this, &AreaLensView::OnStopRecording);
  _screenShotService->OnScreenshotTaken.Add(this, &AreaLensView::FireScreenShotAnalytics);
  // Both toggles share one handler, which reads their states itself instead of relying on the
  // value passed.
  for (const auto& toggle : {Widgets->captureToggle, Widgets->recordingToggle}) {
    if (toggle) toggle->OnValueChanged.Add(this, &AreaLensView::ChangeCameraOperationType);
  }
  if (Widgets->scanningFailureBrightToggle) {
    Widgets->scanningFailureBrightToggle->OnValueChanged.Add(
        this, [this](bool isOn) { ToggleIsBrightDisplay(isOn).Forget(); });
  }
  _userSettingService->OnAudioChanged.Add(this, &AreaLensView::ToggleAudioImage);
  _userSettingService->OnFlashLightChanged.Add(this, &AreaLensView::ToggleFlashlightImage);
  if (Widgets->lightAdjustmentScrollbar) {
    Widgets->lightAdjustmentScrollbar->OnValueChanged.Add(this, &AreaLensView::SetBrightnessLevel);
  }
  AddButtonOnClickListener(Widgets->recordingStopBtn,
                           [this] { _videoRecordService->StopRecording(); });
  AddButtonOnClickListener(Widgets->helpBtn, &AreaLensView::ShowInformationPage);
  AddButtonOnClickListener(Widgets->backBtn, &AreaLensView::InvokeBackButtonAction);
  AddButtonOnClickListener(Widgets->scanningFailureTryAgain,
                           &AreaLensView::OnScanFailTryAgainClicked);
  // The button only flips the setting. The image and the muting are changed by the handler of
  // OnAudioChanged; the torch button and its image work the same way.
  AddButtonOnClickListener(Widgets->audioBtn,
                           [this] { _userSettingService->ToggleAudioSetting(); });
  AddButtonOnClickListener(Widgets->flashlightBtn,
                           [this] { _userSettingService->ToggleFlashLightSetting(); });
  AddButtonOnClickListener(Widgets->tapAreaBtn, &AreaLensView::SetFocusFrameToScreenPosition);
}

// Drops more than SetCommonEvents adds: the handlers for a changed area target and for the AR
// status go too, if they were added with this object as owner.
void AreaLensView::RemoveCommonEvents() {
  _areaTargetTrackingService->OnSearchTargetTimeout.RemoveAll(this);
  _areaTargetTrackingService->OnPreTimeoutAlert.RemoveAll(this);
  _areaTargetTrackingService->OnAreaTargetChanged.RemoveAll(this);
  _videoRecordService->OnStartRecording.RemoveAll(this);
  _videoRecordService->OnStopRecording.RemoveAll(this);
  _screenShotService->OnScreenshotTaken.RemoveAll(this);
  _userSettingService->OnAudioChanged.RemoveAll(this);
  _userSettingService->OnFlashLightChanged.RemoveAll(this);
  _arStatusManager->OnTrackingStateChanged.RemoveAll(this);
  _arStatusManager->OnEffectStateChanged.RemoveAll(this);
  _arStatusManager->OnSelectedFilterChanged.RemoveAll(this);
  _arStatusManager->OnEffectDirectionChanged.RemoveAll(this);
  _arStatusManager->OnSignageDirectionChanged.RemoveAll(this);
  // Comes after the services, so that their handlers are dropped even when there are no widgets.
  if (!Widgets) return;
  for (const auto& toggle :
       {Widgets->captureToggle, Widgets->recordingToggle, Widgets->scanningFailureBrightToggle}) {
    if (toggle) toggle->OnValueChanged.RemoveAll(this);
  }
  if (Widgets->lightAdjustmentScrollbar) {
    Widgets->lightAdjustmentScrollbar->OnValueChanged.RemoveAll(this);
  }
}

void AreaLensView::OnTick() {
  if (!IsRecording()) return;
  if (Widgets->recordingTimeText) {
    Widgets->recordingTimeText->SetText(
        RecordingTimeText(_videoRecordService->CurrentRecordingTime()));
  }
  if (Widgets->recordingClockImage) {
    // The clock shows the share of time that is left: a ratio of 0.25 fills it to 0.75.
    Widgets->recordingClockImage->SetFillAmount(1 - _videoRecordService->GetRecordingTimeRatio());
  }
}

// Needs _lensViewSettingDataModel to be loaded: with a slider present, it is read without a check.
void AreaLensView::InitCommonUiView() {
  // The back button calls through this field, so a view can give it another action without wiring
  // the button again.
  _backButtonAction = {this, &AreaLensView::BackToMainPage};
  if (const auto& slider = Widgets->lightAdjustmentScrollbar) {
    const auto& range = _lensViewSettingDataModel->LuminanceAdjustment;
    const LuminanceAdjustment luminance = range.value_or(LuminanceAdjustment{});
    slider->SetRange(luminance.MinLuminance, luminance.MaxLuminance);
    // The current exposure may lie outside this view's range: with limits of -1 and 1, an exposure
    // of 1.5 becomes 1. The slider is set silently and the value then applied directly, so the
    // camera gets the clamped value even if the slider did not move.
    const float value =
        std::clamp(_exposureController->Exposure(), luminance.MinLuminance, luminance.MaxLuminance);
    slider->SetValueWithoutNotify(value);
    SetBrightnessLevel(value);
  }
}

Task<> AreaLensView::LoadEnabledArFilters() {
  const Ref<IAreaTarget> current = _areaTargetTrackingService->GetCurrentAreaTarget();
  if (!current) throw InvalidOperationError("The lens view opened with no current area target.");
  // Set before the wait, so HasSound already knows the new area while its lenses load. Lenses from
  // an earlier load stay in use until the new ones arrive.
  _currentTrackingBaseAreaTargetModel = current->AreaTargetModel();
  _enabledArFilters = co_await _areaTargetDataProvider->GetValidSupportedArFilters(
      _currentTrackingBaseAreaTargetModel);
  // The lenses may have changed with the area: the toggles are built anew for them.
  HideEffectToggles();
}

const std::string& AreaLensView::SelectedFilterId() const {
  return _arStatusManager->CurrentStatus()->SelectedFilterId;
}

Ref<RududAvurArFilterData> AreaLensView::SelectedLens(bool logMissing) const {
  // A change that comes while the lenses load finds none yet, and that is no missing lens: the
  // load looks the selected one up itself once it ends.
  if (!_enabledArFilters) return nullptr;
  // From here a null means that the selected id is not among the enabled lenses. The caller
  // decides whether that is worth an error line.
  const std::string& id = SelectedFilterId();
  if (const auto found = _enabledArFilters->find(id); found != _enabledArFilters->end()) {
    return found->second;
  }
  if (logMissing) Log::Error("FilterId : " + id + "  not found in enabled filters.");
  return nullptr;
}

bool AreaLensView::IsRecording() const { return _videoRecordService->IsRecording(); }

bool AreaLensView::IsTracked() const {
  return _arStatusManager->CurrentStatus()->TrackingState == ArTrackingState::Tracked;
}

// A silent area outranks its lenses. An absent flag, area or lens counts as having sound, so the
// answer is true before anything is loaded.
bool AreaLensView::HasSound() const {
  if (_currentTrackingBaseAreaTargetModel &&
      _currentTrackingBaseAreaTargetModel->NoAudio.value_or(false)) {
    return false;
  }
  const auto lens = SelectedLens(false);
  return !(lens && lens->NoAudio.value_or(false));
}

bool AreaLensView::IsVideoEnabled() const {
  return _lensViewSettingDataModel && _lensViewSettingDataModel->VideoRecordSetting &&
         _lensViewSettingDataModel->VideoRecordSetting->EnableVideoRecording;
}

// Brings the toggle row in line with the lens, which has to be the selected one, because the row
// is remembered under the selected id.
void AreaLensView::ShowEffectTogglesOf(const Ref<RududAvurArFilterData>& lens) {
  if (!lens || !lens->ArEffectSelectionEnable || !MayShowEffectToggles()) {
    HideEffectToggles();
    return;
  }
  // The row already belongs to this lens; repeated calls leave it as it is instead of building it
  // again.
  if (_effectTogglesOf == SelectedFilterId()) return;
  ShowEffectToggleGroup(lens->ArEffects.value_or(std::vector<AreaTargetEffectJsonModel>{}));
  _effectTogglesOf = SelectedFilterId();
  _effectTogglesHidden = false;
}

// Forgetting the id matters as much as hiding: the next ShowEffectTogglesOf then builds the row
// anew, even for the same lens. Further calls while the row is hidden do nothing.
void AreaLensView::HideEffectToggles() {
  if (_effectTogglesOf == std::nullopt && _effectTogglesHidden) return;
  HideEffectToggleGroup();
  _effectTogglesOf.reset();
  _effectTogglesHidden = true;
}

void AreaLensView::ApplyCameraControlAnimator(bool audioOn) {
  const auto& animator = Widgets->topCameraControlGroupAnimator;
  if (!animator) return;
  animator->SetBool(kAudioOn, audioOn);
  animator->SetBool(kFlashlightOn, _isFlashLightOn);
  // A step of zero seconds lets the animator take in both flags at once, without moving its time
  // on.
  animator->Update(0);
}

void AreaLensView::SetBrightnessSliderShown(bool shown) {
  if (Widgets->lightAdjustmentScrollbar) {
    Widgets->lightAdjustmentScrollbar->Owner().SetActive(shown);
  }
}

Task<> AreaLensView::ChangeLocationAnchorImage() {
  // A copy, because the selection can change during the wait below, and the icon has to be stored
  // under the id it was loaded for.
  const std::string id = SelectedFilterId();
  const auto lens = SelectedLens();
  if (!lens) co_return;
  // The views' tables decide when the row shows; here a showing row only follows the lens.
  if (_effectTogglesOf) ShowEffectTogglesOf(lens);
  Ref<Sprite> icon;
  if (const auto cached = _arFilterIconDict.find(id); cached != _arFilterIconDict.end()) {
    icon = cached->second;
  } else if (lens->IconImagePath && !lens->IconImagePath->empty()) {
    icon = co_await AssetLoader->LoadAsset<Sprite>(*lens->IconImagePath);
    _arFilterIconDict[id] = icon;
  }
  // A lens without an icon path arrives here with an empty icon. It is set all the same, so that
  // the picture of the lens before does not stay.
  for (const auto& image : {Widgets->leftAnchorImage, Widgets->rightAnchorImage}) {
    if (image) image->SetSprite(icon);
  }
}

// Clears the tagged scene objects before the game manager is told to exit.
void AreaLensView::BackToMainPage() {
  _sceneObjectTagService->RemoveAllTaggedObjects();
  _gameManager->Exit();
}

void AreaLensView::InvokeBackButtonAction() { _backButtonAction(); }

void AreaLensView::ShowInformationPage() {
  UIManager->ShowPanel(UiPanelType::INTRODUCTION_PAGE).Forget();
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Paused);
}

// Unlike ShowInformationPage, this reports no pause, so the tracking state stays as it was.
void AreaLensView::ScanningFailureShowInformationPage() {
  UIManager->ShowPanel(UiPanelType::INTRODUCTION_PAGE).Forget();
}

void AreaLensView::OnScanFailTryAgainClicked() {
  SetShown(Widgets->scanningFailureGroupRt, false);
  // Passing through None makes the Scanning that follows a change of state, whatever state the
  // failed search left behind.
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::None);
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Scanning);
}

void AreaLensView::ShowScanningTip() {
  SetShown(Widgets->topScanningGroupRt, false);
  SetShown(Widgets->topScanningTipGroupRt, true);
}

// Reads both toggles, since the value passed does not tell which one changed. If both are on for a
// moment, recording wins as the later check; if neither is, the mode stays.
void AreaLensView::ChangeCameraOperationType(bool /*ignored*/) {
  if (Widgets->captureToggle && Widgets->captureToggle->IsOn()) {
    _lensViewStateHandler->SetCameraOperationType(CameraOperationType::TAKE_PHOTO);
  }
  if (Widgets->recordingToggle && Widgets->recordingToggle->IsOn()) {
    _lensViewStateHandler->SetCameraOperationType(CameraOperationType::RECORD_VIDEO);
  }
}

void AreaLensView::SetBrightnessLevel(float value) {
  _exposureController->SetExposure(value);
  // The number is a reading for environments other than production, with two decimals: 0.5 shows
  // as "0.50".
  if (AppSymbols::Environment() != EnvironmentEnum::PRODUCTION && Widgets->lightAdjustmentText) {
    Widgets->lightAdjustmentText->SetText(Format("{0:F2}", value));
  }
}

Task<> AreaLensView::ToggleIsBrightDisplay(bool isBrightOn) {
  // The switch starts as its template has it; by night it must stand at night, or its first tap
  // would switch to the night already shown.
  if (Widgets->scanningFailureBrightToggle) {
    // Set silently, because this method is also the handler of the same switch and a notification
    // would start it again.
    Widgets->scanningFailureBrightToggle->SetIsOnWithoutNotify(isBrightOn);
  }
  SetShown(Widgets->scanningFailureBrightOn, isBrightOn);
  SetShown(Widgets->scanningFailureBrightOff, !isBrightOn);
  co_await ToggleDaylightAreaTarget(isBrightOn);
}

// Shows and applies the audio setting, unless the area or the lens is silent. A silent area only
// turns the image off, and a silent lens also mutes. Neither touches _isAudioOn, which so keeps
// the last setting that took effect.
void AreaLensView::ToggleAudioImage(bool isOn) {
  const auto& animator = Widgets->topCameraControlGroupAnimator;
  const auto lens = SelectedLens(false);
  if (_currentTrackingBaseAreaTargetModel &&
      _currentTrackingBaseAreaTargetModel->NoAudio.value_or(false)) {
    if (animator) animator->SetBool(kAudioOn, false);
  } else if (lens && lens->NoAudio.value_or(false)) {
    if (animator) animator->SetBool(kAudioOn, false);
    _soundManager->Mute(true);
  } else {
    if (animator) animator->SetBool(kAudioOn, isOn);
    _isAudioOn = isOn;
    _soundManager->Mute(!isOn);
  }
  // Follows the setting, not what can be heard: switching audio on under a silent lens still sends
  // the "on" values.
  FirePlain(isOn ? _audioOnAaTrackingValues : _audioOffAaTrackingValues);
}

void AreaLensView::ToggleFlashlightImage(bool isOn) {
  // Remembered so that ApplyCameraControlAnimator can set the animator's flag again later.
  _isFlashLightOn = isOn;
  if (Widgets->topCameraControlGroupAnimator) {
    Widgets->topCameraControlGroupAnimator->SetBool(kFlashlightOn, isOn);
  }
  FirePlain(isOn ? _flashOnAaTrackingValues : _flashOffAaTrackingValues);
}

void AreaLensView::SetFocusFrameToScreenPosition() {
  const Vec2 pointer = AppWide<Input>().PointerPosition();
  const auto& frame = Widgets->focusFrameRt;
  if (frame) {
    // Waking it again restarts whatever it plays.
    frame->Owner().SetActive(false);
    frame->Owner().SetActive(true);
  }
  _arEngineLifecycle->SetFocusRegion(pointer, kFocusExtent);
  const auto camera = _cameraProvider->Camera();
  if (camera && frame && Widgets->rootRt) {
    // Goes through fractions of the camera's picture, so pixels and layout units need not match. A
    // tap at (270, 960) of 1080 × 1920 is (0.25, 0.5); in a root of 400 × 800 that is (100, 400),
    // and less half the size (-100, 0), counted from the middle.
    const Vec2 viewport = pointer / camera->PixelSize();
    const Vec2 size = Widgets->rootRt->GetRect().Size();
    frame->SetAnchoredPosition(viewport * size - size / 2.0F);
  }
  // A new tap cancels the hiding planned by the one before. With a stay of 2 s and taps at 0 s and
  // 1.5 s, the frame would otherwise vanish at 2 s instead of 3.5 s.
  _corCloseFocusFrame.Stop();
  // Ends with the panel, and the frame with it.
  _corCloseFocusFrame = HostRoutine(CloseFocusFrameAfter(Widgets->focusFrameStayTime));
}

Task<> AreaLensView::CloseFocusFrameAfter(float seconds) {
  co_await Delay(Seconds(seconds));
  SetShown(Widgets->focusFrameRt, false);
}

void AreaLensView::OnStartRecording() {
  // Comes before the check, since only the analytics need the lenses; the recording controls have
  // to appear in any case.
  ShowRecordingUi();
  if (!_enabledArFilters) {
    Log::Warning("_enabledArFilters is not ready yet. FireCameraAA is not called.");
    return;
  }
  FireAnalytics(_captureVideoAaTrackingValues);
  FireExposure();
}

void AreaLensView::OnStopRecording() {
  // Hidden before the check for the same reason: the controls must go even if no analytics can be
  // sent.
  SetShown(Widgets->topRecordingGroupRt, false);
  SetShown(Widgets->recordingButtonGroupRt, false);
  if (!_enabledArFilters) {
    Log::Warning("_enabledArFilters is not ready yet. FireCameraAA is not called.");
    return;
  }
  FireAnalytics(_captureVideoFinishAaTrackingValues);
}

// There is one event for a taken photo, so the capture values and the finish values go out
// together, followed by the exposure.
void AreaLensView::FireScreenShotAnalytics() {
  if (!_enabledArFilters) return;
  FireAnalytics(_capturePhotoAaTrackingValues);
  FireAnalytics(_capturePhotoFinishAaTrackingValues);
  FireExposure();
}

// Sends once for each change of lens: selecting A, A, B, A sends three times. An id whose lens is
// not known yet is not remembered, so a later call can still send it.
void AreaLensView::FireSelectLensAA() {
  if (!SelectedLens(false) || _selectLensFiredFor == SelectedFilterId()) return;
  _selectLensFiredFor = SelectedFilterId();
  FireAnalytics(_selectLensAaTrackingValues);
}

void AreaLensView::FireAdditionalInfoAA() { FireAnalytics(_additionalInfoAaTrackingValues); }
void AreaLensView::FireMoreInfoAA() { FireAnalytics(_moreInfoAaTrackingValues); }

// Fills the lens's name into each template: "Select_{0}" with the lens "Comet" becomes
// "Select_Comet". The event is a new object, so the stored template keeps its placeholder for the
// next lens. Without a lens nothing is sent; a lens without a name fills in an empty text.
void AreaLensView::FireAnalytics(const std::vector<ValueContent>& templates) {
  const auto lens = SelectedLens(false);
  if (!lens) return;
  const std::string name = lens->FilterName.value_or("");
  for (const ValueContent& stored : templates) {
    ValueContent event{stored.trackType, Format(stored.name, name), stored.data};
    _aaManager->FireAnalyticEvent(event);
  }
}

// For values that do not depend on the lens: they are sent as stored, also while no lens is
// loaded.
void AreaLensView::FirePlain(std::vector<ValueContent>& templates) {
  for (ValueContent& stored : templates) _aaManager->FireAnalyticEvent(stored);
}

void AreaLensView::FireExposure() {
  // Read once, so that all events of one capture carry the same exposure.
  const float exposure = _exposureController->Exposure();
  for (const ValueContent& stored : _exposureAATrackingValues) {
    ValueContent event{stored.trackType, Format(stored.name, exposure), stored.data};
    _aaManager->FireAnalyticEvent(event);
  }
}

}  // namespace miravo
