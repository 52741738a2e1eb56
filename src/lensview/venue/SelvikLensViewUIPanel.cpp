/*
 * Runs the venue's lens view: it turns tracking, effect, zone and recording state into one of nine
 * views and applies that view's column of a widget table. `OnOpen` binds the template, subscribes
 * to the state events and starts `Setup`, which loads settings and lenses in the background.
 * Events then pick a view at once, while `OnTick` re-evaluates the zone and the guidance in every
 * frame. Both ways share `ProcessTrackingUi` and the flags `_isSignageShown` and
 * `_togglesFollowZone`, and the signage controller supplies the zone answer.
 */
#include "lensview/venue/SelvikLensViewUIPanel.h"

#include "ar/area/AreaTargetTrackingService.h"
#include "ar/area/SelvikAreaTarget.h"
#include "ar/direction/IEffectDirectionProvider.h"
#include "ar/state/IArStatusManager.h"
#include "ar/sun/ISunConditionService.h"
#include "ar/zones/IValidViewAreaManager.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "lensview/areacarousel/SelvikFilterController.h"
#include "lensview/capture/IVideoRecordService.h"
#include "lensview/effecttoggles/SelvikEffectGroupController.h"
#include "lensview/signage/ISelvikSignageController.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/Text.h"
#include "shell/sound/SoundManager.h"
#include "shell/usersettings/UserSettingService.h"

namespace miravo {
namespace {

using Holder = SelvikLensViewUiPanel;
using View = SelvikLensViewUIPanel::View;

// Must match the number and order of the values of `View`, because `ShowView` uses a view's value
// as its column.
constexpr size_t kViews = 9;

template <auto Member>
constexpr auto W = &AreaLensView::WidgetOf<Holder, Member>;

// A group that the template leaves out is null and is passed over.
void SetShown(const Ref<RectTransform>& group, bool shown) {
  if (group) group->Owner().SetActive(shown);
}

}  // namespace

// clang-format off
/// The widgets of each view; `Keep` leaves a widget as it is. The columns follow `View`:
/// initial, searching, area paused, area tracked, search failed, recording, magic tracked, magic
/// lost, magic paused. "Zone" is a valid zone of the lens with the signage controller ready;
/// "Signage" is the find-the-signage guidance of the lost view: tracked, outside a zone, and no
/// effect playing.
struct SelvikViewTable {
  using C = AreaLensView::Cell;
  static constexpr C K = C::Keep, O = C::Off, I = C::On, Snd = C::IfSound, Vid = C::IfVideo,
                     Z = C::IfZone, NoZ = C::IfNotZone, Sig = C::IfSignage,
                     NoSig = C::IfNotSignage, L = C::IfLeft, R = C::IfRight;
  // Read a row across for one widget and a column down for one view. Take the magic-lost column
  // while tracked, outside a zone, with no effect playing: `Sig` shows the background and the
  // signage group, and `NoSig` hides the tracking group. Inside a zone with the effect to the
  // left, these three turn round and `L` shows the left anchor.
  static constexpr std::array<AreaLensView::Row<Holder, kViews>, 20> kWidgets{{
      //                                      IN  SE  PA  AT  SF  RE  MT    ML     MP
      {W<&Holder::focusFrameRt>,             {O,  O,  O,  O,  O,  O,  K,    K,     K}},
      {W<&Holder::backgroundRt>,             {K,  I,  I,  O,  O,  K,  NoZ,  Sig,   K}},
      {W<&Holder::topRt>,                    {I,  I,  I,  I,  I,  I,  K,    K,     K}},
      {W<&Holder::topRecordingGroupRt>,      {O,  O,  O,  O,  O,  I,  O,    O,     K}},
      {W<&Holder::topUtilityGroupRt>,        {I,  I,  I,  I,  I,  O,  K,    K,     K}},
      {W<&Holder::topCameraControlGroupRt>,  {O,  O,  O,  O,  O,  O,  I,    O,     K}},
      {W<&Holder::topScanningGroupParent>,   {K,  I,  I,  O,  O,  O,  K,    K,     K}},
      {W<&Holder::topScanningGroupRt>,       {K,  I,  I,  K,  I,  K,  K,    K,     K}},
      {W<&Holder::topScanningTipGroupRt>,    {K,  O,  O,  K,  O,  K,  K,    K,     K}},
      {W<&Holder::topToastGroupRt>,          {K,  K,  K,  K,  K,  K,  Snd,  O,     K}},
      {W<&Holder::filterControlRt>,          {I,  I,  I,  I,  I,  O,  K,    K,     K}},
      {W<&Holder::recordingButtonGroupRt>,   {O,  O,  O,  O,  O,  I,  K,    K,     K}},
      {W<&Holder::cameraCaptureCircleRt>,    {K,  O,  O,  K,  O,  O,  I,    O,     K}},
      {W<&Holder::cameraToggleRt>,           {K,  O,  O,  K,  O,  O,  Vid,  O,     K}},
      {W<&Holder::scanningGroupRt>,          {K,  I,  I,  O,  O,  O,  K,    K,     K}},
      {W<&Holder::trackingGroupRt>,          {O,  O,  O,  O,  O,  O,  Z,    NoSig, O}},
      {W<&Holder::leftAnchorRt>,             {K,  K,  K,  K,  K,  K,  O,    L,     K}},
      {W<&Holder::rightAnchorRt>,            {K,  K,  K,  K,  K,  K,  O,    R,     K}},
      {W<&Holder::scanningFailureGroupRt>,   {O,  O,  O,  O,  I,  O,  K,    K,     K}},
      {W<&Holder::findTheSignageGroupRt>,    {K,  O,  K,  K,  K,  K,  NoZ,  Sig,   K}},
  }};

  // The effect toggles have no row above because they are built from the selected lens's effects,
  // not just switched on and off.
  enum class Toggles : uint8_t { Keep, Hidden, OfLens };
  static constexpr Toggles TK = Toggles::Keep, TH = Toggles::Hidden, TL = Toggles::OfLens;
  /// The effect toggles by view; the lens's own show only inside a zone.
  static constexpr std::array<Toggles, kViews> kToggles{TK, TH, TH, TK, TH, TH, TL, TH, TK};
};
// clang-format on

void SelvikLensViewUiPanel::Fields(FieldList& fields) {
  AreaLensViewUiPanel::Fields(fields);
  fields("filterController", filterController);
  fields("effectGroupController", effectGroupController);
  fields("scanningNeedHelpButton", scanningNeedHelpButton);
  fields("scanningFailureViewTheMapButton", scanningFailureViewTheMapButton);
  fields("findTheSignageGroupRt", findTheSignageGroupRt);
  fields("needHelpButton", needHelpButton);
  fields("debugAngleText", debugAngleText);
}

void SelvikLensViewUIPanel::Inject(const Injector& inject) {
  AreaLensView::Inject(inject);
  inject(_validViewAreaManager, _signageController);
}

Task<> SelvikLensViewUIPanel::OnOpen() {
  // Comes first: `SetEvent` and the view methods use `_uiPanel` without a check.
  BindUi();
  SetEvent();
  // Not awaited, so the panel opens without waiting for the settings; `ResetTrackingUi` gives it a
  // view by the tracking state.
  HostRoutine(Setup()).Forget();
  ResetTrackingUi();
  co_return;
}

void SelvikLensViewUIPanel::BindUi() {
  _uiPanel = Owner().GetComponent<SelvikLensViewUiPanel>();
  if (!_uiPanel) {
    throw InvalidDataError(
        "The venue lens view's template has no SelvikLensViewUiPanel on its root.");
  }
  // The shared base works on the same holder through this second reference.
  Widgets = _uiPanel;
}

void SelvikLensViewUIPanel::SetEvent() {
  using Self = SelvikLensViewUIPanel;
  _arStatusManager->OnTrackingStateChanged.Add(this, &Self::HandleTrackingStateChanged);
  _arStatusManager->OnEffectStateChanged.Add(this, &Self::HandleEffectStateChanged);
  _arStatusManager->OnSelectedFilterChanged.Add(this, &Self::HandleSelectedFilterChanged);
  _arStatusManager->OnSignageDirectionChanged.Add(this, &Self::HandleSignageDirectionChanged);
  // Another area target brings its own lenses, so the carousel and the signage are set up again.
  _areaTargetTrackingService->OnAreaTargetChanged.Add(
      this, [this] { HostRoutine(UpdateFilterSelection()).Forget(); });
  SetCommonEvents();
  AddButtonOnClickListener(_uiPanel->scanningNeedHelpButton,
                           &Self::ScanningFailureShowInformationPage);
  AddButtonOnClickListener(_uiPanel->scanningFailureViewTheMapButton,
                           &Self::ScanningFailureShowInformationPage);
}

Task<> SelvikLensViewUIPanel::OnClose() {
  if (_uiPanel && _uiPanel->filterController) _uiPanel->filterController->OnClose();
  RemoveCommonEvents();
  return UIPanel::OnClose();
}

Task<> SelvikLensViewUIPanel::Setup() {
  // The order matters. Both settings are loaded before the lenses, and `InitLensViewData` fills
  // `_enabledArFilters`, which `Initialize` dereferences. On the first opening the zone test
  // answers no until `Initialize` has run, so `InitUiView` shows its view as outside a zone.
  _lensViewSettingDataModel = co_await _configLoader->GetAsync<LensViewSettingDataModel>(false);
  _rududAvurSettingDataRepositoryModel =
      co_await _configLoader->GetAsync<RududAvurSettingDataRepositoryModel>(false);
  _validViewAreaManager->SpawnLensCollider();
  co_await InitLensViewData();
  InitUiView();
  _signageController->Initialize(_uiPanel, *_enabledArFilters,
                                 _rududAvurSettingDataRepositoryModel);
  _userSettingService->SetupAudio();
  ChangeCameraOperationType(true);
}

Task<> SelvikLensViewUIPanel::InitLensViewData() {
  // Awaited before the rest, because the carousel is built from the lenses that this loads.
  co_await LoadEnabledArFilters();
  ChangeLocationAnchorImage().Forget();
  if (_uiPanel->filterController) _uiPanel->filterController->Init(*_enabledArFilters);
  // The slider keeps its value when the area has no default exposure or the template has no
  // slider.
  if (const auto exposure = _currentTrackingBaseAreaTargetModel->DefaultExposure;
      exposure && _uiPanel->lightAdjustmentScrollbar) {
    _uiPanel->lightAdjustmentScrollbar->SetValue(*exposure);
  }
  FireSelectLensAA();
}

Task<> SelvikLensViewUIPanel::UpdateFilterSelection() {
  // Closes the carousel for the old lenses before `InitLensViewData` initialises it with the new
  // ones.
  if (_uiPanel->filterController) _uiPanel->filterController->OnClose();
  co_await InitLensViewData();
  // The controller holds its own copy of the lenses, so without this call it would go on testing
  // zones against the earlier area's.
  _signageController->Initialize(_uiPanel, *_enabledArFilters,
                                 _rududAvurSettingDataRepositoryModel);
}

void SelvikLensViewUIPanel::InitUiView() {
  InitCommonUiView();
  // The initial column keeps the background and the scanning groups, so a search view already on
  // screen is not wiped when the setup ends.
  ShowView(View::Init);
  ToggleIsBrightDisplay(!_sunConditionService->IsNightTime()).Forget();
  ToggleAudioImage(_userSettingService->IsAudioOn());
  ToggleFlashlightImage(_userSettingService->IsFlashLightOn());
}

void SelvikLensViewUIPanel::OnTick() {
  const bool inZone = IsInZone();
  if (IsTracked()) {
    // Outside a zone the guidance is put up before `ProcessTrackingUi` chooses the view. The
    // anchors go, since they point to an effect from within a zone. `ShowFilter` is called here as
    // well because `UpdateSignage` returns early, without choosing an icon, unless only the
    // signage is tracked.
    if (!inZone) {
      SetShown(_uiPanel->backgroundRt, true);
      SetShown(_uiPanel->findTheSignageGroupRt, true);
      SetShown(_uiPanel->leftAnchorRt, false);
      SetShown(_uiPanel->rightAnchorRt, false);
      _isSignageShown = true;
      _signageController->ShowFilter(SelectedFilterId());
    }
    _signageController->UpdateSignage();
    // The toggles are the zone's to decide below: set here and there, they would be made anew
    // in every frame, and no tap could reach them.
    _togglesFollowZone = true;
    ProcessTrackingUi();
    _togglesFollowZone = false;
  } else {
    // Without tracking there is no direction to guide by, so the guidance goes at once and does
    // not wait for a state event.
    SetShown(_uiPanel->backgroundRt, false);
    SetShown(_uiPanel->findTheSignageGroupRt, false);
    _isSignageShown = false;
  }
  // Runs after the flag is lowered and is the one place in the tick that sets the toggles for the
  // zone.
  UpdateValidZoneUI();
  AreaLensView::OnTick();
}

Task<> SelvikLensViewUIPanel::OnReEnterForeground() {
  _soundManager->Mute(!_isAudioOn);
  // Reported before the reset, which picks its view from the tracking state.
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Scanning);
  ResetTrackingUi();
  // A recording does not go on across a stay in the background.
  if (IsRecording()) _videoRecordService->StopRecording();
  co_return;
}

Task<> SelvikLensViewUIPanel::ToggleDaylightAreaTarget(bool isDay) {
  return _areaTargetTrackingService->ToggleDaylightAreaTarget<SelvikAreaTarget>(isDay);
}

void SelvikLensViewUIPanel::ShowEffectToggleGroup(
    const std::vector<AreaTargetEffectJsonModel>& effects) {
  if (_uiPanel->effectGroupController) {
    _uiPanel->effectGroupController->ShowEffectToggleGroup(effects);
  }
}

void SelvikLensViewUIPanel::HideEffectToggleGroup() {
  if (_uiPanel->effectGroupController) _uiPanel->effectGroupController->HideEffectToggleGroup();
}

bool SelvikLensViewUIPanel::IsInZone() const {
  // Uses the form that stays quiet before initialisation, since the tick may ask in every frame
  // while `Setup` is still loading.
  return _signageController->IsInitializedAndInValidZone();
}

bool SelvikLensViewUIPanel::IsPlayingEffect() const {
  return _arStatusManager->CurrentStatus()->IsPlayingEffect;
}

void SelvikLensViewUIPanel::ShowView(View view) {
  // A request to search that arrives while the area is tracked is dropped, so the scanning widgets
  // do not cover the tracked view.
  if (view == View::Searching && IsTracked()) return;
  const bool zone = IsInZone();
  const bool playing = IsPlayingEffect();
  const SignageDirection direction = _effectDirectionProvider->GetEffectDirection();
  // Taken once, so that the whole column is judged by the same state. An anchor needs a zone and
  // the signage needs the lack of one, so they exclude each other: in a zone with direction
  // `Left`, `left` is true while `right` and `signage` are false.
  const Conditions conditions{
      .recording = IsRecording(),
      .sound = HasSound(),
      .video = IsVideoEnabled(),
      .left = zone && direction == SignageDirection::Left,
      .right = zone && direction == SignageDirection::Right,
      .zone = zone,
      .signage = IsTracked() && !zone && !playing,
  };
  const auto column = static_cast<size_t>(view);
  ApplyColumn(*_uiPanel, SelvikViewTable::kWidgets, column, conditions);

  // During the tick's call the column's choice is overridden with `Keep`, and `UpdateValidZoneUI`
  // decides afterwards.
  switch (_togglesFollowZone ? SelvikViewTable::Toggles::Keep : SelvikViewTable::kToggles[column]) {
    case SelvikViewTable::Toggles::Hidden:
      HideEffectToggles();
      break;
    case SelvikViewTable::Toggles::OfLens:
      ShowEffectTogglesOf(SelectedLens(false));
      break;
    case SelvikViewTable::Toggles::Keep:
      break;
  }

  switch (view) {
    case View::Searching:
      _isSignageShown = false;
      // No show stands before a visitor who searches for the area: nothing to brighten.
      SetBrightnessSliderShown(false);
      break;
    case View::AreaTracked:
      // Being tracked is only a step: this goes on to the recording, playing or guidance view, on
      // top of the column just applied.
      ProcessTrackingUi();
      break;
    case View::MagicTracked:
      // A playing effect does not suppress the guidance here, unlike in the lost view, where
      // `signage` also requires that nothing plays.
      _isSignageShown = !zone;
      if (!zone) _signageController->UpdateSignage();
      // The sound control counts as on only if there is sound and the visitor's audio is on.
      ApplyCameraControlAnimator(conditions.sound && _isAudioOn);
      break;
    case View::MagicLost:
      if (conditions.signage) _signageController->UpdateSignage();
      _isSignageShown = conditions.signage;
      break;
    default:
      break;
  }
}

void SelvikLensViewUIPanel::ProcessTrackingUi() {
  const bool recording = IsRecording();
  const bool playing = IsPlayingEffect();
  // Recording outranks a playing effect: with both true, the recording view shows and the
  // brightness slider stays hidden.
  if (recording) {
    ShowRecordingUi();
  } else if (playing) {
    ShowOnMagicTrackUi();
  } else {
    ShowOnMagicLostTrackUi();
  }
  SetBrightnessSliderShown(playing && !recording);
  // The magic columns keep both scanning groups as they were, so a leftover from the search has to
  // be hidden here.
  SetShown(_uiPanel->scanningGroupRt, false);
  SetShown(_uiPanel->scanningFailureGroupRt, false);
}

void SelvikLensViewUIPanel::ResetTrackingUi() {
  if (IsTracked()) {
    ShowOnAreaTargetTrackedUi();
  } else {
    ShowSearchingUi();
  }
}

void SelvikLensViewUIPanel::UpdateValidZoneUI() {
  // Both early returns leave the toggles untouched; the search and pause columns have already
  // hidden them.
  if (!IsTracked()) return;
  const auto lens = SelectedLens(false);
  if (!lens) return;
  ShowEffectTogglesOf(lens);
}

void SelvikLensViewUIPanel::HandleTrackingStateChanged(ArTrackingState state,
                                                       ArTrackingState /*previous*/) {
  switch (state) {
    case ArTrackingState::Scanning:
      ShowSearchingUi();
      break;
    case ArTrackingState::Tracked:
      ShowOnAreaTargetTrackedUi();
      break;
    case ArTrackingState::Paused:
      // The area's pause view hides the scanning and camera widgets by its own column. The magic
      // pause column keeps nearly everything, so it can follow without undoing that.
      ShowAreaTargetPauseUi();
      ShowOnMagicPauseUi();
      break;
    case ArTrackingState::None:
    case ArTrackingState::LoadingPreview:
    case ArTrackingState::Preview:
      break;
  }
}

void SelvikLensViewUIPanel::HandleEffectStateChanged(ArEffectState state, ArEffectState previous) {
  // The show comes and goes with the zone, the tracking and every capture: that is no choice of a
  // lens, and the select-lens event is not sent for it.
  ChangeLocationAnchorImage().Forget();
  if (state == ArEffectState::Visible && IsPlayingEffect()) ShowOnMagicTrackUi();
  // Acts only on leaving `Visible`; a change between two other states alters no view. The pause
  // view comes second because its column hides the tracking group, which the lost view may just
  // have shown.
  if (state != ArEffectState::Visible && previous == ArEffectState::Visible) {
    ShowOnMagicLostTrackUi();
    ShowOnMagicPauseUi();
  }
}

void SelvikLensViewUIPanel::HandleSelectedFilterChanged(const std::string& newId,
                                                        const std::string& previousId) {
  Log::Info("[SelvikLensViewUIPanel] Filter changed: " + previousId + " → " + newId);
  ChangeLocationAnchorImage().Forget();
  // Here the lens itself has changed, so the select-lens event is sent, unlike on an effect
  // change.
  FireSelectLensAA();
}

// Only logs. The widgets need no push from here, since `ShowView` and `UpdateSignage` read the
// direction afresh from the provider.
void SelvikLensViewUIPanel::HandleSignageDirectionChanged(SignageDirection direction,
                                                          SignageDirection previous) {
  Log::Info(Format("[SelvikLensViewUIPanel] Viewing Status: {0} → {1}", previous, direction));
  Log::Info(Format("[SelvikLensViewUIPanel] Signage Direction: {0} → {1}", previous,
                   _effectDirectionProvider->GetSignageDirection()));
}

}  // namespace miravo
