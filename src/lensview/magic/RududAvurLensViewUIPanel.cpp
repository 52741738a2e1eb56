/*
 * Runs the lens view of an area-tracked magic by turning reports about the system, the tracking,
 * the effect, its direction and the information sheet into views. A view is one column of a widget
 * table plus one entry for the effect toggles, the ring and the back button; ShowView applies
 * both, unless IsGuarded refuses. The magic views are laid over the area-tracked view, so many of
 * their cells keep what that view has set. The handlers share the tracking flag, which tells them
 * whether to fall back to the tracked or the searching view, and the active flag of the sheet,
 * which blocks the magic views while it is open. The widget holder must be bound before the
 * handlers are registered, and the config must be loaded before the carousel is filled.
 */
#include "lensview/magic/RududAvurLensViewUIPanel.h"

#include "ar/area/AreaTarget.h"
#include "ar/area/AreaTargetTrackingService.h"
#include "ar/direction/IEffectDirectionProvider.h"
#include "ar/effects/ArEffectDirector.h"
#include "ar/state/IArStatusManager.h"
#include "ar/state/ISystemStateManager.h"
#include "ar/sun/ISunConditionService.h"
#include "content/bundles/IAssetLoader.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "content/localisation/ILocalizationService.h"
#include "lensview/areacarousel/RududAvurFilterController.h"
#include "lensview/capture/IVideoRecordService.h"
#include "lensview/effecttoggles/RududAvurEffectGroupController.h"
#include "lensview/halfdeck/HalfDeckMotion.h"
#include "lensview/playperiod/RududAvurInvokePeriodIndicator.h"
#include "lensview/signals/IUiSignalBus.h"
#include "lensview/signals/LensViewStateHandler.h"
#include "platform/motion/tweens/Tween.h"
#include "platform/render/pictures/Sprite.h"
#include "platform/widgets/controls/EventTrigger.h"
#include "platform/widgets/controls/ScrollView.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/Text.h"
#include "shell/sound/SoundManager.h"
#include "shell/usersettings/UserSettingService.h"
#include "ui/framework/IUIManager.h"

namespace miravo {
namespace {

using Holder = RududAvurLensViewUiPanel;
using View = RududAvurLensViewUIPanel::View;

// The length of each widget row and of `kRest`. ShowView uses the numeric value of the view as the
// index into both, so a new view needs a new column at the matching place in every row and in
// `kRest`.
constexpr size_t kViews = 9;

// Gives each field its own instance of `WidgetOf`, so that fields of different widget types can
// stand side by side in one constexpr table.
template <auto Member>
constexpr auto W = &AreaLensView::WidgetOf<Holder, Member>;

}  // namespace

// clang-format off
/// The widgets of each view; `Keep` leaves a widget as it is. The columns follow `View`:
/// choose magic, initial, searching (and paused area), area tracked, search failed, recording,
/// magic tracked, magic lost, magic paused. The sound toast and the brightness slider belong to
/// the tracked magic: the views without one put them away, so that nothing of a magic lost with
/// the plaza stays over the search. The magic-tracked and magic-lost views set the slider by the
/// direction (`ProcessTrackingUi`). While a recording runs, no view takes its timer and its stop
/// button away or puts the lenses in the button's place: the area may be lost or the magic turn
/// away, and the visitor must still see it record and be able to stop it.
struct RududAvurViewTable {
  using C = AreaLensView::Cell;
  // The conditional cells are settled by the `Conditions` that ShowView gathers when it is called.
  // A later change, such as a recording that ends, reaches these widgets only when a view is shown
  // again.
  static constexpr C K = C::Keep, O = C::Off, I = C::On, NoRec = C::IfNotRecording,
                     Snd = C::IfSound, Vid = C::IfVideo, Dk = C::IfDeck, NoDk = C::IfNotDeck,
                     L = C::IfLeft, R = C::IfRight, Rc = C::IfRecording;
  // The count must match the rows: one row too many does not compile, but a count that is too high
  // compiles and leaves empty, value-initialised rows at the end.
  static constexpr std::array<AreaLensView::Row<Holder, kViews>, 23> kWidgets{{
      //                                      CM  IN  SE    AT  SF  RE  MT     ML     MP
      {W<&Holder::focusFrameRt>,             {O,  O,  O,    O,  O,  O,  K,     K,     K}},
      {W<&Holder::backgroundRt>,             {I,  K,  I,    O,  O,  K,  K,     K,     K}},
      {W<&Holder::topRt>,                    {I,  I,  I,    I,  I,  I,  K,     K,     K}},
      {W<&Holder::topRecordingGroupRt>,      {O,  O,  Rc,   Rc, Rc, I,  Rc,    Rc,    K}},
      {W<&Holder::topUtilityGroupRt>,        {I,  I,  I,    I,  I,  O,  K,     K,     K}},
      {W<&Holder::topCameraControlGroupRt>,  {O,  O,  O,    O,  O,  O,  NoRec, O,     K}},
      {W<&Holder::topScanningGroupParent>,   {O,  K,  I,    O,  O,  O,  K,     K,     K}},
      {W<&Holder::topScanningGroupRt>,       {K,  K,  I,    K,  I,  K,  K,     K,     K}},
      {W<&Holder::topScanningTipGroupRt>,    {K,  K,  O,    K,  O,  K,  K,     K,     K}},
      {W<&Holder::topToastGroupRt>,          {O,  K,  O,    K,  O,  K,  Snd,   O,     K}},
      {W<&Holder::filterControlRt>,          {O,  O,  NoRec, NoRec, NoRec, O, K, K,   K}},
      {W<&Holder::recordingButtonGroupRt>,   {O,  O,  Rc,   Rc, Rc, I,  K,     K,     K}},
      {W<&Holder::cameraCaptureCircleRt>,    {K,  K,  O,    K,  O,  O,  I,     O,     K}},
      {W<&Holder::cameraToggleRt>,           {K,  K,  O,    K,  O,  O,  Vid,   O,     K}},
      {W<&Holder::scanningGroupRt>,          {O,  K,  I,    O,  O,  O,  K,     K,     K}},
      {W<&Holder::trackingGroupRt>,          {O,  O,  O,    O,  O,  O,  NoRec, NoRec, O}},
      {W<&Holder::leftAnchorRt>,             {K,  K,  K,    K,  K,  K,  O,     L,     K}},
      {W<&Holder::rightAnchorRt>,            {K,  K,  K,    K,  K,  K,  O,     R,     K}},
      {W<&Holder::scanningFailureGroupRt>,   {O,  O,  O,    O,  I,  O,  K,     K,     K}},
      {W<&Holder::infoHalfDeckRt>,           {O,  K,  Dk,   Dk, O,  O,  K,     K,     K}},
      {W<&Holder::infoBottomCloseButton>,    {O,  K,  Dk,   Dk, O,  O,  K,     K,     K}},
      {W<&Holder::locationInfoTagGroupButton>, {O, K, NoDk, K,  I,  O,  O,     I,     K}},
      {W<&Holder::lightAdjustmentScrollbar>, {O,  K,  O,    K,  O,  K,  K,     K,     K}},
  }};

  enum class Toggles : uint8_t { Keep, Hidden, OfLens };
  enum class Back : uint8_t { Keep, MainPage, ChooseMagic };
  // What a view settles beside the widget cells. A false `hidesRing` leaves the ring as it is and
  // does not show it; the ring is shown by ActivateEffectSignal. `Back::Keep` leaves the action of
  // the view before, so a magic view laid over the tracked area still goes back to the choice of
  // magic.
  struct Rest {
    Toggles toggles;
    bool hidesRing;
    Back back;
  };
  static constexpr Toggles TK = Toggles::Keep, TH = Toggles::Hidden, TL = Toggles::OfLens;
  static constexpr Back BK = Back::Keep, BM = Back::MainPage, BC = Back::ChooseMagic;
  /// The effect toggles, the play-period ring and the back button, by view.
  static constexpr std::array<Rest, kViews> kRest{{
      {TH, false, BM}, {TK, true, BM}, {TH, false, BC}, {TK, false, BC}, {TH, false, BC},
      {TH, false, BC}, {TL, false, BK}, {TH, true, BK}, {TK, true, BK},
  }};
};
// clang-format on

void RududAvurLensViewUiPanel::Fields(FieldList& fields) {
  AreaLensViewUiPanel::Fields(fields);
  fields("filterController", filterController);
  fields("effectGroupController", effectGroupController);
  fields("infoHalfDeckScrollRect", infoHalfDeckScrollRect);
  fields("infoHalfDeckEventTrigger", infoHalfDeckEventTrigger);
  fields("infoHalfDeckRt", infoHalfDeckRt);
  fields("infoHalfDeckTopButton", infoHalfDeckTopButton);
  fields("infoImage", infoImage);
  fields("infoDescriptionText", infoDescriptionText);
  fields("infoLocationText", infoLocationText);
  fields("infoBottomCloseButton", infoBottomCloseButton);
  fields("onShowAnimation", onShowAnimation);
  fields("onCloseAnimation", onCloseAnimation);
  fields("infoHalfDeckDragToCloseYThreshold", infoHalfDeckDragToCloseYThreshold);
  fields("infoHalfDeckDragMin", infoHalfDeckDragMin);
  fields("infoHalfDeckDragMax", infoHalfDeckDragMax);
  fields("locationInfoTagGroupButton", locationInfoTagGroupButton);
  fields("locationInfoTagText", locationInfoTagText);
  fields("invokePeriodIndicator", invokePeriodIndicator);
}

void RududAvurLensViewUIPanel::Inject(const Injector& inject) {
  AreaLensView::Inject(inject);
  inject(_systemStateManager);
}

// BindUi comes first because SetEvent already reads the widget holder. Setup is started without
// being awaited, so the opening does not wait for the config, and the two views after it may be
// drawn while the config is still loading.
Task<> RududAvurLensViewUIPanel::OnOpen() {
  BindUi();
  SetEvent();
  HostRoutine(Setup()).Forget();
  ShowChooseMagicUI();
  ShowOnMagicLostTrackUi(CurrentEffectDirection());
  co_return;
}

// A template without the holder ends the opening here, before a single handler is registered.
// `_uiPanel` and `Widgets` must name the same holder, or the view would be worked on through two
// sets of widgets.
void RududAvurLensViewUIPanel::BindUi() {
  _uiPanel = Owner().GetComponent<RududAvurLensViewUiPanel>();
  if (!_uiPanel) {
    throw InvalidDataError(
        "The magic lens view's template has no RududAvurLensViewUiPanel on its root.");
  }
  Widgets = _uiPanel;
}

void RududAvurLensViewUIPanel::SetEvent() {
  using Self = RududAvurLensViewUIPanel;
  _systemStateManager->OnSystemStateChanged.Add(this, &Self::HandleSystemStateChanged);
  _arStatusManager->OnTrackingStateChanged.Add(this, &Self::HandleTrackingStateChanged);
  _arStatusManager->OnEffectStateChanged.Add(this, &Self::HandleEffectStateChanged);
  _arStatusManager->OnSelectedFilterChanged.Add(this, &Self::HandleSelectedFilterChanged);
  _arStatusManager->OnEffectDirectionChanged.Add(this, &Self::HandleEffectDirectionChanged);
  _uiSignalBus->OnToggleHalfPanelSignal.Add(this, &Self::ToggleLensViewHalfDeck);
  _uiSignalBus->OnActivateEffectSignal.Add(this, &Self::ActivateEffectSignal);
  // Another area target can bring other lenses, so the config, the picture caches and the carousel
  // are all built again.
  _areaTargetTrackingService->OnAreaTargetChanged.Add(
      this, [this] { HostRoutine(UpdateFilterSelection()).Forget(); });
  SetCommonEvents();
  // The entries are told apart by position alone: 0 is the end of a drag and 1 the drag itself.
  // Swapped entries in the template would make the sheet settle during the drag and follow the
  // finger only on release. With fewer than two entries neither is wired, and the sheet answers to
  // its buttons only.
  if (const auto& trigger = _uiPanel->infoHalfDeckEventTrigger) {
    if (trigger->entries.size() >= 2) {
      trigger->entries[0].calls.Add(this,
                                    [this](const PointerEvent&) { ToggleHalfDeckPosition(); });
      trigger->entries[1].calls.Add(this, &RududAvurLensViewUIPanel::LimitHalfDeckHeight);
    } else {
      Log::Warning(
          "[RududAvurLensViewUIPanel] The sheet's event trigger needs two entries: the "
          "end of a drag, then the drag.");
    }
  }
  AddButtonOnClickListener(_uiPanel->infoHalfDeckTopButton, &Self::FireToggleHalfDeck);
  AddButtonOnClickListener(_uiPanel->infoBottomCloseButton, &Self::FireToggleHalfDeck);
  AddButtonOnClickListener(_uiPanel->locationInfoTagGroupButton, &Self::FireToggleHalfDeck);
  AddButtonOnClickListener(_uiPanel->scanningFailureHowToFindButton,
                           &Self::ScanningFailureShowInformationPage);
}

// The holder is tested before each use because it is null when BindUi has thrown. RemoveAll works
// by owner, so the drag-end lambda goes too, although no handle to it was kept.
Task<> RududAvurLensViewUIPanel::OnClose() {
  if (_uiPanel && _uiPanel->filterController) _uiPanel->filterController->OnClose();
  _systemStateManager->OnSystemStateChanged.RemoveAll(this);
  _uiSignalBus->OnToggleHalfPanelSignal.RemoveAll(this);
  _uiSignalBus->OnActivateEffectSignal.RemoveAll(this);
  RemoveCommonEvents();
  if (_uiPanel && _uiPanel->infoHalfDeckEventTrigger) {
    for (auto& entry : _uiPanel->infoHalfDeckEventTrigger->entries) entry.calls.RemoveAll(this);
  }
  return UIPanel::OnClose();
}

// While a recording runs, the background and the scanning group follow the tracking flag on every
// tick, whatever the last view has set. If the area is lost in mid-recording, both come back; once
// it is found again, both go.
void RududAvurLensViewUIPanel::OnTick() {
  AreaLensView::OnTick();
  if (!IsRecording()) return;
  for (const auto& group : {_uiPanel->backgroundRt, _uiPanel->scanningGroupRt}) {
    if (group) group->Owner().SetActive(!_isTrackingAreaTarget);
  }
}

// The sound setting is restored before the menu check, so it holds in the menu as well. A running
// recording is stopped before the view is chosen, because the recording cells of the table ask
// whether one runs.
Task<> RududAvurLensViewUIPanel::OnReEnterForeground() {
  _soundManager->Mute(!_isAudioOn);
  if (_systemStateManager->CurrentState() == SystemState::Menu) co_return;
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Scanning);
  if (IsRecording()) _videoRecordService->StopRecording();
  if (_isTrackingAreaTarget) {
    ShowOnAreaTargetTrackedUi();
  } else {
    ShowSearchingUi();
  }
}

// The data must come first: the steps after it read the lenses and the settings. The closing slide
// comes after the initial view because it ends in OnHalfDeckClosed, which replaces that view with
// the tracked or the searching one.
Task<> RududAvurLensViewUIPanel::Setup() {
  co_await InitLensViewData();
  ChangeLocationInfoText();
  InitUiView();
  CloseHalfDeck();
  _userSettingService->SetupAudio();
  ChangeCameraOperationType(true);
}

// Runs at the opening and again for each change of area target, so it must leave nothing of the
// previous area in the fields it fills.
Task<> RududAvurLensViewUIPanel::InitLensViewData() {
  _lensViewSettingDataModel = co_await _configLoader->GetAsync<LensViewSettingDataModel>(false);
  _rududAvurSettingDataRepositoryModel =
      co_await _configLoader->GetAsync<RududAvurSettingDataRepositoryModel>(false);
  co_await LoadEnabledArFilters();
  _invokeTimeSpends = InvokeTimeSpends(*_rududAvurSettingDataRepositoryModel);
  // Both picture caches are emptied before ChangeLocationAnchorImage runs, so that pictures are
  // looked up afresh for the newly loaded lenses.
  _arFilterThumbnailDict = {};
  _arFilterIconDict = {};
  ChangeLocationAnchorImage().Forget();
  if (_uiPanel->filterController) _uiPanel->filterController->Init(*_enabledArFilters);
  // The exposure is optional: an area without one leaves the brightness slider at its present
  // value.
  if (const auto exposure = _currentTrackingBaseAreaTargetModel->DefaultExposure;
      exposure && _uiPanel->lightAdjustmentScrollbar) {
    _uiPanel->lightAdjustmentScrollbar->SetValue(*exposure);
  }
  FireSelectLensAA();
}

// The carousel is closed before InitLensViewData calls its Init again with the new lenses.
Task<> RududAvurLensViewUIPanel::UpdateFilterSelection() {
  if (_uiPanel->filterController) _uiPanel->filterController->OnClose();
  co_await InitLensViewData();
}

void RududAvurLensViewUIPanel::InitUiView() {
  InitCommonUiView();
  ShowView(View::Init);
  ToggleIsBrightDisplay(!_sunConditionService->IsNightTime()).Forget();
  ToggleAudioImage(_userSettingService->IsAudioOn());
  ToggleFlashlightImage(_userSettingService->IsFlashLightOn());
}

Task<> RududAvurLensViewUIPanel::ToggleDaylightAreaTarget(bool isDay) {
  return _areaTargetTrackingService->ToggleDaylightAreaTarget<AreaTarget>(isDay);
}

void RududAvurLensViewUIPanel::ShowEffectToggleGroup(
    const std::vector<AreaTargetEffectJsonModel>& effects) {
  if (_uiPanel->effectGroupController) {
    _uiPanel->effectGroupController->ShowEffectToggleGroup(effects);
  }
}

void RududAvurLensViewUIPanel::HideEffectToggleGroup() {
  if (_uiPanel->effectGroupController) _uiPanel->effectGroupController->HideEffectToggleGroup();
}

// OpenHalfDeck hides the effect toggles; this keeps them from being shown again while the sheet is
// open.
bool RududAvurLensViewUIPanel::MayShowEffectToggles() { return !IsHalfDeckShown(); }

// Tells whether a view must be dropped. In the menu, tracking reports may still arrive, and
// without this they would draw the search over the choice of magic. The searching and tracked
// views pass with the sheet open, since their columns have cells for it; the magic views have none
// and are refused. Magic lost is refused for Forward too, as neither the left nor the right arrow
// would apply.
bool RududAvurLensViewUIPanel::IsGuarded(View view, SignageDirection direction) const {
  const bool menu = _systemStateManager->CurrentState() == SystemState::Menu;
  switch (view) {
    case View::Searching:
    case View::AreaTracked:
    case View::Recording:
      return menu;
    case View::MagicTracked:
      return menu || IsHalfDeckShown();
    case View::MagicLost:
      return menu || IsHalfDeckShown() || direction == SignageDirection::Forward;
    case View::ChooseMagic:
    case View::Init:
    case View::SearchFailed:
    case View::MagicPaused:
      return false;
  }
  // Reached only by a value outside the enumerators. The switch has no default, so that a compiler
  // can warn when a new view is not handled.
  return false;
}

// A refused view changes nothing at all, not even the back button. Otherwise the order is: the
// widget column, the sheet flag, the toggles, the ring, the back action, and last the magic view
// on top of a tracked area.
void RududAvurLensViewUIPanel::ShowView(View view, SignageDirection direction) {
  if (IsGuarded(view, direction)) return;
  // Gathered once, before a cell changes, so the whole column is judged by the same state. For
  // example, magic lost with direction Left gives left = true and right = false: the left anchor's
  // cell applies and the right one's does not.
  const Conditions conditions{
      .recording = IsRecording(),
      .sound = HasSound(),
      .video = !_lensViewStateHandler->IsShowingHalfDeck && IsVideoEnabled(),
      .deck = IsHalfDeckShown(),
      .left = direction == SignageDirection::Left,
      .right = direction == SignageDirection::Right,
  };
  const auto column = static_cast<size_t>(view);
  ApplyColumn(*_uiPanel, RududAvurViewTable::kWidgets, column, conditions);
  // A view that takes the sheet away has closed it: no slide will come to say so, and the shutter
  // and the video switch must not wait for one.
  if (!IsHalfDeckShown()) _lensViewStateHandler->IsShowingHalfDeck = false;

  using Table = RududAvurViewTable;
  const Table::Rest& rest = Table::kRest[column];
  switch (rest.toggles) {
    case Table::Toggles::Hidden:
      HideEffectToggles();
      break;
    case Table::Toggles::OfLens:
      ShowEffectTogglesOf(SelectedLens(false));
      break;
    case Table::Toggles::Keep:
      break;
  }
  if (rest.hidesRing && _uiPanel->invokePeriodIndicator) _uiPanel->invokePeriodIndicator->Hide();
  // With `Back::Keep` neither branch runs. The tracked area sets the way back to the choice of
  // magic, and the magic view that follows leaves it in place.
  if (rest.back == Table::Back::MainPage) {
    _backButtonAction = {this, &RududAvurLensViewUIPanel::BackToMainPage};
  } else if (rest.back == Table::Back::ChooseMagic) {
    _backButtonAction = {this, &RududAvurLensViewUIPanel::BackToChooseMagic};
  }

  if (view == View::MagicTracked) ApplyCameraControlAnimator(conditions.sound && _isAudioOn);
  // The tracked area is drawn in two layers: its own column first, then the magic view for the
  // present direction. With the sheet open the second layer is left out. The location tag must
  // then be put away by hand, because its cell in this column is Keep.
  if (view == View::AreaTracked) {
    if (conditions.deck) {
      if (const auto& tag = _uiPanel->locationInfoTagGroupButton) tag->Owner().SetActive(false);
    } else {
      ProcessTrackingUi(CurrentEffectDirection());
    }
  }
}

// Only Forward counts as facing the magic; every other direction takes the lost view. The
// brightness slider is set here because its cell is Keep in both magic columns.
void RududAvurLensViewUIPanel::ProcessTrackingUi(SignageDirection direction) {
  if (direction == SignageDirection::Forward) {
    ShowOnMagicTrackUi();
    SetBrightnessSliderShown(true);
  } else {
    ShowOnMagicLostTrackUi(direction);
    SetBrightnessSliderShown(false);
  }
}

// Draws the view anew from the tracking flag alone. This is how the groups that OpenHalfDeck
// switched off come back after the sheet has closed.
void RududAvurLensViewUIPanel::ResetTrackingUi() {
  if (_isTrackingAreaTarget) {
    ShowOnAreaTargetTrackedUi();
  } else {
    ShowSearchingUi();
  }
}

SignageDirection RududAvurLensViewUIPanel::CurrentEffectDirection() const {
  return _effectDirectionProvider->GetEffectDirection();
}

// The menu state is reported before the panel is shown: HandleSystemStateChanged answers it with
// the choose-magic view, and while the state is Menu, IsGuarded keeps tracking reports from
// drawing over it.
void RududAvurLensViewUIPanel::BackToChooseMagic() {
  _systemStateManager->ReportSystemStateChange(SystemState::Menu);
  UIManager->ShowPanel(UiPanelType::CHOOSE_MAGIC_PANEL).Forget();
}

void RududAvurLensViewUIPanel::HandleSystemStateChanged(SystemState newState,
                                                        SystemState previousState) {
  Log::Info(Format("[RududAvurLensViewUIPanel] System state: {0} → {1}", previousState, newState));
  // Only the entry into the menu is handled. Leaving it draws nothing here; the next tracking
  // report brings the fitting view.
  if (newState != SystemState::Menu) return;
  ShowChooseMagicUI();
  ForgetSelectedLensAA();
}

// The flag is set before the view is drawn, and also in the menu, where the view itself is
// refused, so it is right once the menu is left. Paused leaves the flag alone: ResetTrackingUi and
// OnTick go on with the last scanned or tracked state.
void RududAvurLensViewUIPanel::HandleTrackingStateChanged(ArTrackingState state,
                                                          ArTrackingState /*previous*/) {
  switch (state) {
    case ArTrackingState::Scanning:
      _isTrackingAreaTarget = false;
      ShowSearchingUi();
      break;
    case ArTrackingState::Tracked:
      _isTrackingAreaTarget = true;
      ShowOnAreaTargetTrackedUi();
      break;
    case ArTrackingState::Paused:
      ShowAreaTargetPauseUi();
      ShowOnMagicPauseUi();
      break;
    case ArTrackingState::None:
    case ArTrackingState::LoadingPreview:
    case ArTrackingState::Preview:
      break;
  }
}

// Only the step into Visible and the step out of it change the view. Any other step, such as from
// one state that is not Visible to another, just refreshes the texts, the pictures and the
// analytics.
void RududAvurLensViewUIPanel::HandleEffectStateChanged(ArEffectState state,
                                                        ArEffectState previous) {
  ArEffectChanged().Forget();
  if (state == ArEffectState::Visible) {
    // The effect is ready in the tracked area, but it stands ahead only if the visitor faces it:
    // a visitor who found the plaza facing away gets the arrows towards it, not the shutter.
    ProcessTrackingUi(CurrentEffectDirection());
  } else if (previous == ArEffectState::Visible) {
    ShowOnMagicLostTrackUi(CurrentEffectDirection());
    // Must follow the lost view. That view can switch the tracking group on, and the paused column
    // then switches it off and hides the ring; in the reverse order the group would stay on
    // screen.
    ShowOnMagicPauseUi();
  }
}

// Nothing is awaited here: the pictures arrive when their own tasks end, and the analytics do not
// wait for them. The analytics of the sheet are fired only while it is open.
Task<> RududAvurLensViewUIPanel::ArEffectChanged() {
  ChangeLocationInfoText();
  ChangeHalfDeckInfo().Forget();
  ChangeLocationAnchorImage().Forget();
  FireSelectLensAA();
  if (IsHalfDeckShown()) FireAdditionalInfoAA();
  co_return;
}

void RududAvurLensViewUIPanel::HandleSelectedFilterChanged(const std::string& newId,
                                                           const std::string& previousId) {
  Log::Info("[RududAvurLensViewUIPanel] Filter changed: " + previousId + " → " + newId);
  ChangeLocationAnchorImage().Forget();
  ChangeLocationInfoText();
  ChangeHalfDeckInfo().Forget();
  // Drawing the magic view again also brings the effect toggles of the new lens. During a search
  // only the texts and pictures change, as there is no magic to show.
  if (_isTrackingAreaTarget) ProcessTrackingUi(CurrentEffectDirection());
}

void RududAvurLensViewUIPanel::HandleEffectDirectionChanged(SignageDirection direction,
                                                            SignageDirection previous) {
  Log::Info(Format("[RududAvurLensViewUIPanel] Viewing Status: {0} → {1}", previous, direction));
  // The reported direction is only logged. The view follows what the provider says now, so a
  // report that is already out of date cannot bring up the wrong arrow.
  const SignageDirection current = CurrentEffectDirection();
  Log::Info(Format("[RududAvurLensViewUIPanel] Signage Direction: {0} → {1}", previous, current));
  if (_isTrackingAreaTarget) ProcessTrackingUi(current);
}

void RududAvurLensViewUIPanel::ActivateEffectSignal(Ref<ArEffectDirector> director) {
  if (!IsTracked()) return;
  std::string table;
  for (const auto& [name, period] : _invokeTimeSpends) {
    table += Format("{0}{1}: {2}", table.empty() ? "" : ", ", name, period);
  }
  Log::Info(Format("_invokeTimes {0}", "{" + table + "}"));
  // Stays 0 when there is no director or its name is not in the table; the ring is shown all the
  // same, with that 0.
  float period = 0;
  if (director) {
    std::string name = director->Owner().Name();
    // The table is keyed by the plain name, but an instantiated object carries a suffix. "(Clone)"
    // is 7 characters long, and the loop removes every occurrence: "Gate(Clone)(Clone)" becomes
    // "Gate(Clone)", then "Gate".
    for (size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
    if (const auto found = _invokeTimeSpends.find(name); found != _invokeTimeSpends.end()) {
      period = found->second;
    }
  }
  if (_uiPanel->invokePeriodIndicator) {
    _uiPanel->invokePeriodIndicator->Show(director ? director->PlayableDirector() : nullptr,
                                          period);
  }
  ChangeLocationInfoText();
}

void RududAvurLensViewUIPanel::ChangeLocationInfoText() {
  const auto lens = SelectedLens(false);
  // With no lens selected the tag keeps its former text.
  if (!lens || !_uiPanel->locationInfoTagText) return;
  _uiPanel->locationInfoTagText->SetText(
      _localizationService->GetText(lens->LocationNameKey.value_or("")));
}

// The information sheet.

bool RududAvurLensViewUIPanel::IsHalfDeckShown() const {
  // Reads the active flag of the sheet, not its position. A sheet that is still sliding shut
  // therefore counts as shown until OnHalfDeckClosed switches it off.
  return _uiPanel && _uiPanel->infoHalfDeckRt && _uiPanel->infoHalfDeckRt->Owner().IsActiveSelf();
}

void RududAvurLensViewUIPanel::ToggleLensViewHalfDeck() {
  if (IsHalfDeckShown()) {
    CloseHalfDeck();
  } else {
    OpenHalfDeck();
  }
}

void RududAvurLensViewUIPanel::OpenHalfDeck() {
  // A close still sliding would hide the sheet that opens now when it ends.
  _halfDeckClosing.Kill();
  ChangeHalfDeckInfo().Forget();
  const auto& sheet = _uiPanel->infoHalfDeckRt;
  if (sheet) {
    // The sheet is put at its starting height before it is switched on, so it does not appear at
    // the place where it was last left. With a show height of -900 and a duration of 0.3, it
    // starts at y = -900 and slides to 0 in 0.3.
    sheet->SetAnchoredPosition(
        {sheet->AnchoredPosition().x, _uiPanel->onShowAnimation.targetHeight});
    SlideHalfDeck(*sheet, OpenMotion());
    sheet->Owner().SetActive(true);
  }
  if (_uiPanel->infoBottomCloseButton) _uiPanel->infoBottomCloseButton->Owner().SetActive(true);
  if (_uiPanel->locationInfoTagGroupButton) {
    _uiPanel->locationInfoTagGroupButton->Owner().SetActive(false);
  }
  for (const auto& group : {_uiPanel->topScanningGroupParent, _uiPanel->trackingGroupRt}) {
    if (group) group->Owner().SetActive(false);
  }
  HideEffectToggles();
  // Reported after the sheet is switched on. If the effect was Visible, HandleEffectStateChanged
  // answers with the lost and the paused view; the open sheet makes IsGuarded refuse the first,
  // and the second hides the ring.
  _arStatusManager->ReportEffectStateChange(ArEffectState::Hidden);
  FireAnalytic();
  // While this is set, ShowView counts video as unavailable, so the photo and video switch put
  // away on the next line is not brought back by a view.
  _lensViewStateHandler->IsShowingHalfDeck = true;
  if (_uiPanel->cameraToggleRt) _uiPanel->cameraToggleRt->Owner().SetActive(false);
}

// A template without a sheet has nothing to slide, so the closing work is done at once. Otherwise
// the slide is kept in `_halfDeckClosing`, which lets OpenHalfDeck stop it before OnHalfDeckClosed
// runs.
void RududAvurLensViewUIPanel::CloseHalfDeck() {
  const auto& sheet = _uiPanel->infoHalfDeckRt;
  if (!sheet) {
    OnHalfDeckClosed();
    return;
  }
  _halfDeckClosing = SlideHalfDeck(*sheet, _uiPanel->onCloseAnimation)
                         .OnComplete(this, &RududAvurLensViewUIPanel::OnHalfDeckClosed);
}

// The sheet must be inactive and the flag cleared before ResetTrackingUi. Otherwise IsGuarded
// would refuse the magic views, and the sheet cells of the searching and tracked columns would be
// judged as if it were still open.
void RududAvurLensViewUIPanel::OnHalfDeckClosed() {
  if (_uiPanel->infoHalfDeckRt) _uiPanel->infoHalfDeckRt->Owner().SetActive(false);
  if (_uiPanel->infoBottomCloseButton) _uiPanel->infoBottomCloseButton->Owner().SetActive(false);
  _lensViewStateHandler->IsShowingHalfDeck = false;
  ResetTrackingUi();
}

void RududAvurLensViewUIPanel::LimitHalfDeckHeight(const PointerEvent& event) {
  // The sheet follows the finger as the stand-alone deck does: a sheet that only jumped to its
  // limits would leave the visitor's drag unanswered.
  if (_uiPanel->infoHalfDeckRt) FollowHalfDeckDrag(*_uiPanel->infoHalfDeckRt, event, DragLimits());
}

// Settles the sheet when the finger lifts. Any scrolling of the content is stopped first; then the
// height at release decides between closing and sliding back to the open position at 0. The toggle
// closes here, because a sheet being dragged is active.
void RududAvurLensViewUIPanel::ToggleHalfDeckPosition() {
  if (_uiPanel->infoHalfDeckScrollRect) _uiPanel->infoHalfDeckScrollRect->StopMovement();
  const auto& sheet = _uiPanel->infoHalfDeckRt;
  if (!sheet) return;
  if (DragLimits().ClosesWhenReleasedAt(sheet->AnchoredPosition().y)) {
    ToggleLensViewHalfDeck();
  } else {
    SlideHalfDeck(*sheet, OpenMotion());
  }
}

HalfDeckDragLimits RududAvurLensViewUIPanel::DragLimits() const {
  return {.dragToCloseYThreshold = _uiPanel->infoHalfDeckDragToCloseYThreshold,
          .dragMin = _uiPanel->infoHalfDeckDragMin,
          .dragMax = _uiPanel->infoHalfDeckDragMax};
}

HalfDeckDoAnimation RududAvurLensViewUIPanel::OpenMotion() const {
  // Open is at 0; the show record's height is where the slide starts from.
  return {.targetHeight = 0,
          .duration = _uiPanel->onShowAnimation.duration,
          .ease = _uiPanel->onShowAnimation.ease};
}

Task<> RududAvurLensViewUIPanel::ChangeHalfDeckInfo() {
  // The id is taken before the load is awaited, so the picture is stored under the lens it was
  // loaded for, even if another lens is selected meanwhile.
  const std::string id = SelectedFilterId();
  const auto lens = SelectedLens();
  if (!lens) co_return;
  Ref<Sprite> thumbnail;
  if (const auto cached = _arFilterThumbnailDict.find(id); cached != _arFilterThumbnailDict.end()) {
    thumbnail = cached->second;
  } else if (lens->InfoThumbnailPath && !lens->InfoThumbnailPath->empty()) {
    thumbnail = co_await AssetLoader->LoadAsset<Sprite>(*lens->InfoThumbnailPath);
    _arFilterThumbnailDict[id] = thumbnail;
  }
  // A lens without a thumbnail path reaches this with a null sprite, which replaces the picture of
  // the lens before it instead of leaving it beside the wrong text.
  if (_uiPanel->infoImage) _uiPanel->infoImage->SetSprite(thumbnail);
  if (_uiPanel->infoDescriptionText) {
    _uiPanel->infoDescriptionText->SetText(
        _localizationService->GetText(lens->InfoDescriptionKey.value_or("")));
  }
  if (_uiPanel->infoLocationText) {
    _uiPanel->infoLocationText->SetText(
        _localizationService->GetText(lens->LocationNameKey.value_or("")));
  }
}

// Fired when the sheet opens. If the effect changes while the sheet stays open, ArEffectChanged
// repeats only the first of the two.
void RududAvurLensViewUIPanel::FireAnalytic() {
  FireAdditionalInfoAA();
  FireMoreInfoAA();
}

}  // namespace miravo
