#pragma once

#include <map>
#include <string>

#include "lensview/area/AreaLensView.h"
#include "lensview/area/AreaLensViewUiPanel.h"
#include "platform/motion/tweens/Tween.h"

namespace miravo {

class ArEffectDirector;
class ISystemStateManager;
enum class SystemState;
class EventTrigger;
class RududAvurEffectGroupController;
class RududAvurFilterController;
class RududAvurInvokePeriodIndicator;
class ScrollView;

/// The widgets of the magic lens view: the shared ones, its carousel and effect row, the
/// information sheet with its location tag, and the play-period ring. No behaviour.
class RududAvurLensViewUiPanel final : public AreaLensViewUiPanel {
 public:
  Ref<RududAvurFilterController> filterController;
  Ref<RududAvurEffectGroupController> effectGroupController;

  // The information sheet.
  Ref<ScrollView> infoHalfDeckScrollRect;
  /// Its first entry is the end of a drag, its second the drag.
  Ref<EventTrigger> infoHalfDeckEventTrigger;
  /// Its anchored y is 0 when open.
  Ref<RectTransform> infoHalfDeckRt;
  Ref<Button> infoHalfDeckTopButton;
  Ref<Image> infoImage;
  Ref<Text> infoDescriptionText;
  Ref<Text> infoLocationText;
  Ref<Button> infoBottomCloseButton;
  HalfDeckDoAnimation onShowAnimation;
  HalfDeckDoAnimation onCloseAnimation;
  /// A drag released at or below this anchored y closes the sheet.
  float infoHalfDeckDragToCloseYThreshold = 0;
  float infoHalfDeckDragMin = 0;
  float infoHalfDeckDragMax = 0;
  Ref<Button> locationInfoTagGroupButton;
  Ref<Text> locationInfoTagText;

  Ref<RududAvurInvokePeriodIndicator> invokePeriodIndicator;

  void Fields(FieldList& fields) override;
};

/// The lens view of the magic edition, under LENS_VIEW_PAGE, with the choose-magic panel over it
/// until the visitor has chosen. It guides the search for the mapped area, shows whether the
/// chosen effect lies ahead, to the left or to the right, offers the lens's effect variants, the
/// brightness slider, torch and sound, the focus tap, photo or video, the recording timer and the
/// scan failure with its day-or-night switch and try-again; and it opens the lens's information
/// sheet and shows the play-period ring of an activated effect. The centred lens of the carousel
/// is the shutter; what follows a capture is the media preview's.
///
/// Its widgets are on the holder `RududAvurLensViewUiPanel` of the same object. The widgets of
/// each view are in `kViewTable`.
class RududAvurLensViewUIPanel final : public AreaLensView {
 public:
  using UIPanel::Setup;
  /// The views, one column of the table each.
  enum class View : uint8_t {
    ChooseMagic,
    Init,
    Searching,
    AreaTracked,
    SearchFailed,
    Recording,
    MagicTracked,
    MagicLost,
    MagicPaused,
  };

  Task<> OnOpen() override;
  void OnTick() override;
  Task<> OnReEnterForeground() override;
  Task<> OnClose() override;

  /// The play period of each effect, as loaded with the lenses.
  const std::map<std::string, float>& InvokeTimeSpendTable() const { return _invokeTimeSpends; }

  void Inject(const Injector& inject) override;

 protected:
  void ShowRecordingUi() override { ShowView(View::Recording); }
  void ShowSearchTargetFailUi() override { ShowView(View::SearchFailed); }
  Task<> ToggleDaylightAreaTarget(bool isDay) override;
  void ShowEffectToggleGroup(const std::vector<AreaTargetEffectJsonModel>& effects) override;
  void HideEffectToggleGroup() override;
  /// Not while the information sheet is up.
  bool MayShowEffectToggles() override;

 private:
  void BindUi();
  void SetEvent();
  Task<> Setup();
  Task<> InitLensViewData();
  Task<> UpdateFilterSelection();
  void InitUiView();

  /// Sets the widgets of a view, unless its guard says no; `direction` is for the lost magic.
  void ShowView(View view, SignageDirection direction = SignageDirection::None);
  // The views by name, one column of the table each; the paused area looks as the search does.
  void ShowChooseMagicUI() { ShowView(View::ChooseMagic); }
  void ShowSearchingUi() { ShowView(View::Searching); }
  void ShowAreaTargetPauseUi() { ShowView(View::Searching); }
  void ShowOnAreaTargetTrackedUi() { ShowView(View::AreaTracked); }
  void ShowOnMagicTrackUi() { ShowView(View::MagicTracked); }
  void ShowOnMagicLostTrackUi(SignageDirection direction) { ShowView(View::MagicLost, direction); }
  void ShowOnMagicPauseUi() { ShowView(View::MagicPaused); }
  bool IsGuarded(View view, SignageDirection direction) const;
  void ProcessTrackingUi(SignageDirection direction);
  void ResetTrackingUi();
  SignageDirection CurrentEffectDirection() const;

  void BackToChooseMagic();

  void HandleSystemStateChanged(SystemState newState, SystemState previousState);
  void HandleTrackingStateChanged(ArTrackingState state, ArTrackingState previous);
  void HandleEffectStateChanged(ArEffectState state, ArEffectState previous);
  void HandleSelectedFilterChanged(const std::string& newId, const std::string& previousId);
  void HandleEffectDirectionChanged(SignageDirection direction, SignageDirection previous);
  void ActivateEffectSignal(Ref<ArEffectDirector> director);
  Task<> ArEffectChanged();
  void ChangeLocationInfoText();

  // The information sheet.
  bool IsHalfDeckShown() const;
  void ToggleLensViewHalfDeck();
  void FireToggleHalfDeck() { ToggleLensViewHalfDeck(); }
  void OpenHalfDeck();
  void CloseHalfDeck();
  void OnHalfDeckClosed();
  void ToggleHalfDeckPosition();
  void LimitHalfDeckHeight(const PointerEvent& event);
  HalfDeckDragLimits DragLimits() const;
  HalfDeckDoAnimation OpenMotion() const;
  Task<> ChangeHalfDeckInfo();
  void FireAnalytic();

  Ref<RududAvurLensViewUiPanel> _uiPanel;
  Ref<ISystemStateManager> _systemStateManager;

  /// The slide of the last close, until it ends.
  Tween _halfDeckClosing;
  std::map<std::string, float> _invokeTimeSpends;
  std::map<std::string, Ref<Sprite>> _arFilterThumbnailDict;
  bool _isTrackingAreaTarget = false;
};

}  // namespace miravo
