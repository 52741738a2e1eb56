#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ar/area/AreaTargetRecords.h"
#include "ar/state/ArStatusData.h"
#include "hostbridge/analytics/ValueContent.h"
#include "lensview/area/AreaLensViewUiPanel.h"
#include "platform/core/tasks/Callback.h"
#include "ui/framework/UIPanel.h"

namespace miravo {

class AreaTargetTrackingService;
class ArEngineLifecycle;
class IAAManager;
class IAreaTargetDataProvider;
class IArStatusManager;
class ICameraProvider;
class IConfigLoader;
class IEffectDirectionProvider;
class IExposureController;
class IGameManager;
class ILocalizationService;
class IScreenShotService;
class ISceneObjectTagService;
class ISunConditionService;
class IUiSignalBus;
class IVideoRecordService;
class LensViewStateHandler;
class SoundManager;
class Sprite;
class UserSettingService;
struct LensViewSettingDataModel;

/// What the magic and the venue lens views share: the camera controls (photo or video, the
/// brightness slider, the day-or-night switch of the scan failure, the torch and sound icons, the
/// focus tap), the recording timer, the reactions to captures, the analytics, the scan tip, the
/// try-again and help buttons, the icons on the direction arrows, and the one row of effect
/// toggles, which is only built again when the lens or its visibility changes.
///
/// Each view applies its own table of widgets against its states through `ApplyColumn`, with the
/// cells that depend on the moment worked out in `Conditions`.
class AreaLensView : public UIPanel {
 public:
  /// The text of the recording timer for a time in seconds: "0:59", "1:00", "10:00".
  static std::string RecordingTimeText(float seconds);

  /// The play period of each effect, by the file name of its template without the extension, from
  /// every lens of the settings. Two effects with one name keep the first period, with a warning.
  static std::map<std::string, float> InvokeTimeSpends(
      const RududAvurSettingDataRepositoryModel& settings);

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;
  void OnTick() override;

  /// What a cell of a state table does to its widget.
  enum class Cell : uint8_t {
    Keep,
    Off,
    On,
    IfRecording,
    IfNotRecording,
    IfSound,
    IfVideo,
    IfDeck,
    IfNotDeck,
    IfLeft,
    IfRight,
    IfZone,
    IfNotZone,
    IfSignage,
    IfNotSignage,
  };

  /// The moment's answers to the cells that depend on it.
  struct Conditions {
    bool recording = false;
    bool sound = false;
    bool video = false;
    bool deck = false;
    bool left = false;
    bool right = false;
    bool zone = false;
    bool signage = false;
  };

  template <class Holder, size_t Columns>
  struct Row {
    SceneObject* (*widget)(const Holder&);
    std::array<Cell, Columns> cells;
  };

  /// The object of a widget of the holder, for a row.
  template <class Holder, auto Member>
  static SceneObject* WidgetOf(const Holder& holder) {
    const auto& widget = holder.*Member;
    return widget ? &widget->Owner() : nullptr;
  }

  template <class Holder, size_t Columns, size_t Rows>
  static void ApplyColumn(const Holder& holder, const std::array<Row<Holder, Columns>, Rows>& table,
                          size_t column, const Conditions& conditions) {
    for (const auto& row : table) {
      const Cell cell = row.cells[column];
      if (cell == Cell::Keep) continue;
      if (SceneObject* object = row.widget(holder)) object->SetActive(Holds(cell, conditions));
    }
  }

  static bool Holds(Cell cell, const Conditions& conditions);

 protected:
  /// The holder's shared widgets; set by the view when it binds its own holder.
  Ref<AreaLensViewUiPanel> Widgets;

  // The view's own differences.
  virtual void ShowRecordingUi() = 0;
  virtual void ShowSearchTargetFailUi() = 0;
  /// Makes the day or the night model the tracked area.
  virtual Task<> ToggleDaylightAreaTarget(bool isDay) = 0;
  virtual void ShowEffectToggleGroup(const std::vector<AreaTargetEffectJsonModel>& effects) = 0;
  virtual void HideEffectToggleGroup() = 0;
  /// Whether the effect toggles of a lens may show now, beside its own setting.
  virtual bool MayShowEffectToggles() { return true; }

  /// Subscribes what both views wire, in their order; each view adds its own around it.
  void SetCommonEvents();
  /// Removes what `SetCommonEvents` added.
  void RemoveCommonEvents();

  /// Brightness range and value, day or night, torch and sound icons.
  void InitCommonUiView();
  /// The lenses of the current area target. The set-up and the reload after an area change, which
  /// await it, are hosted by the panel: closing it stops them where they wait, and this with them.
  Task<> LoadEnabledArFilters();
  /// The selected lens, or empty while the lenses load and when it is not among them (logged).
  Ref<RududAvurArFilterData> SelectedLens(bool logMissing = true) const;
  const std::string& SelectedFilterId() const;
  bool IsRecording() const;
  bool IsTracked() const;
  bool HasSound() const;
  bool IsVideoEnabled() const;

  /// The lens's effects as toggles, or none, as its setting says; built only when that changes.
  void ShowEffectTogglesOf(const Ref<RududAvurArFilterData>& lens);
  /// Hides the toggles; nothing when they are already hidden.
  void HideEffectToggles();

  /// The torch and sound of the animator, applied at once.
  void ApplyCameraControlAnimator(bool audioOn);
  void SetBrightnessSliderShown(bool shown);

  Task<> ChangeLocationAnchorImage();
  void BackToMainPage();
  void InvokeBackButtonAction();
  void ShowInformationPage();
  void ScanningFailureShowInformationPage();
  void OnScanFailTryAgainClicked();
  void ShowScanningTip();

  void ChangeCameraOperationType(bool ignored);
  void SetBrightnessLevel(float value);
  Task<> ToggleIsBrightDisplay(bool isBrightOn);
  void ToggleAudioImage(bool isOn);
  void ToggleFlashlightImage(bool isOn);
  void SetFocusFrameToScreenPosition();
  void OnStartRecording();
  void OnStopRecording();
  void FireScreenShotAnalytics();
  /// The select-lens events of the selected lens, once per selection: a lens that has had them
  /// has them again only after `ForgetSelectedLensAA`.
  void FireSelectLensAA();
  /// The visitor is choosing again: the next lens, even the same one, is a new selection.
  void ForgetSelectedLensAA() { _selectLensFiredFor.reset(); }
  void FireAdditionalInfoAA();
  void FireMoreInfoAA();

  std::vector<ValueContent> _selectLensAaTrackingValues;
  std::vector<ValueContent> _capturePhotoAaTrackingValues;
  std::vector<ValueContent> _capturePhotoFinishAaTrackingValues;
  std::vector<ValueContent> _captureVideoAaTrackingValues;
  std::vector<ValueContent> _captureVideoFinishAaTrackingValues;
  std::vector<ValueContent> _additionalInfoAaTrackingValues;
  std::vector<ValueContent> _moreInfoAaTrackingValues;
  std::vector<ValueContent> _flashOnAaTrackingValues;
  std::vector<ValueContent> _flashOffAaTrackingValues;
  std::vector<ValueContent> _audioOnAaTrackingValues;
  std::vector<ValueContent> _audioOffAaTrackingValues;
  std::vector<ValueContent> _exposureAATrackingValues;

  Ref<IAreaTargetDataProvider> _areaTargetDataProvider;
  Ref<IConfigLoader> _configLoader;
  Ref<ILocalizationService> _localizationService;
  Ref<ISceneObjectTagService> _sceneObjectTagService;
  Ref<IAAManager> _aaManager;
  Ref<IExposureController> _exposureController;
  Ref<SoundManager> _soundManager;
  Ref<UserSettingService> _userSettingService;
  Ref<IUiSignalBus> _uiSignalBus;
  Ref<LensViewStateHandler> _lensViewStateHandler;
  Ref<AreaTargetTrackingService> _areaTargetTrackingService;
  Ref<IGameManager> _gameManager;
  Ref<IVideoRecordService> _videoRecordService;
  Ref<IScreenShotService> _screenShotService;
  Ref<IArStatusManager> _arStatusManager;
  Ref<IEffectDirectionProvider> _effectDirectionProvider;
  Ref<ICameraProvider> _cameraProvider;
  Ref<ArEngineLifecycle> _arEngineLifecycle;
  Ref<ISunConditionService> _sunConditionService;

  Ref<AreaTargetModel> _currentTrackingBaseAreaTargetModel;
  /// None until the first data load has completed.
  std::optional<AreaFilters> _enabledArFilters;
  Ref<LensViewSettingDataModel> _lensViewSettingDataModel;
  Ref<RududAvurSettingDataRepositoryModel> _rududAvurSettingDataRepositoryModel;
  std::map<std::string, Ref<Sprite>> _arFilterIconDict;
  /// What the back button does now.
  Callback<void()> _backButtonAction;
  bool _isAudioOn = false;
  bool _isFlashLightOn = false;

 private:
  Task<> CloseFocusFrameAfter(float seconds);
  void FireAnalytics(const std::vector<ValueContent>& templates);
  void FirePlain(std::vector<ValueContent>& templates);
  void FireExposure();

  Task<> _corCloseFocusFrame;
  /// The lens whose effects the toggle row shows; none while the row is hidden.
  std::optional<std::string> _effectTogglesOf;
  /// The row may show when the view opens, until it is hidden once.
  bool _effectTogglesHidden = false;
  /// The lens whose select-lens events were fired last.
  std::optional<std::string> _selectLensFiredFor;
};

}  // namespace miravo
