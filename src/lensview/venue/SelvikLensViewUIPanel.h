#pragma once

#include "lensview/area/AreaLensView.h"
#include "lensview/area/AreaLensViewUiPanel.h"

namespace miravo {

class ISelvikSignageController;
class IValidViewAreaManager;
class SelvikEffectGroupController;
class SelvikFilterController;

/// The widgets of the venue lens view: the shared ones, its carousel and effect row, the
/// find-the-signage guidance, below which the signage controller finds its tagged parts, and the
/// need-help and view-the-map buttons. No behaviour.
class SelvikLensViewUiPanel final : public AreaLensViewUiPanel {
 public:
  Ref<SelvikFilterController> filterController;
  Ref<SelvikEffectGroupController> effectGroupController;

  Ref<Button> scanningNeedHelpButton;
  Ref<Button> scanningFailureViewTheMapButton;
  Ref<RectTransform> findTheSignageGroupRt;
  /// Template widgets that no code drives.
  Ref<Button> needHelpButton;
  Ref<Text> debugAngleText;

  void Fields(FieldList& fields) override;
};

/// The lens view of the venue, under LENS_VIEW_PAGE. As the magic lens view it guides the search
/// for the mapped area and offers the same camera controls, scan failure and recording; but an
/// effect counts only inside a valid viewing zone of the selected lens: outside one, it shows the
/// way to the lens's signage, and whether an effect is playing decides between the tracked and
/// the lost view. Every frame while the area is tracked it looks again; the effect toggles are
/// only built again when the lens or their visibility changes. Back always leaves.
///
/// Its widgets are on the holder `SelvikLensViewUiPanel` of the same object; the widgets of each
/// view are in `kViewTable`.
class SelvikLensViewUIPanel final : public AreaLensView {
 public:
  using UIPanel::Setup;
  /// The views, one column of the table each.
  enum class View : uint8_t {
    Init,
    Searching,
    AreaPaused,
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

  /// The find-the-signage guidance is up.
  bool IsSignageShown() const { return _isSignageShown; }

  void Inject(const Injector& inject) override;

 protected:
  void ShowRecordingUi() override { ShowView(View::Recording); }
  void ShowSearchTargetFailUi() override { ShowView(View::SearchFailed); }
  Task<> ToggleDaylightAreaTarget(bool isDay) override;
  void ShowEffectToggleGroup(const std::vector<AreaTargetEffectJsonModel>& effects) override;
  void HideEffectToggleGroup() override;
  /// Only inside a valid zone.
  bool MayShowEffectToggles() override { return IsInZone(); }

 private:
  void BindUi();
  void SetEvent();
  Task<> Setup();
  Task<> InitLensViewData();
  Task<> UpdateFilterSelection();
  void InitUiView();

  void ShowView(View view);
  // The views by name, one column of the table each.
  void ShowSearchingUi() { ShowView(View::Searching); }
  void ShowAreaTargetPauseUi() { ShowView(View::AreaPaused); }
  void ShowOnAreaTargetTrackedUi() { ShowView(View::AreaTracked); }
  void ShowOnMagicTrackUi() { ShowView(View::MagicTracked); }
  void ShowOnMagicLostTrackUi() { ShowView(View::MagicLost); }
  void ShowOnMagicPauseUi() { ShowView(View::MagicPaused); }
  void ProcessTrackingUi();
  void ResetTrackingUi();
  void UpdateValidZoneUI();
  /// The signage controller is initialised and the visitor stands in a valid zone of the lens.
  bool IsInZone() const;
  bool IsPlayingEffect() const;

  void HandleTrackingStateChanged(ArTrackingState state, ArTrackingState previous);
  void HandleEffectStateChanged(ArEffectState state, ArEffectState previous);
  void HandleSelectedFilterChanged(const std::string& newId, const std::string& previousId);
  void HandleSignageDirectionChanged(SignageDirection direction, SignageDirection previous);

  Ref<SelvikLensViewUiPanel> _uiPanel;
  Ref<IValidViewAreaManager> _validViewAreaManager;
  Ref<ISelvikSignageController> _signageController;
  bool _isSignageShown = false;
  /// While the frame's tracked views are set, the effect toggles follow only the zone.
  bool _togglesFollowZone = false;
};

}  // namespace miravo
