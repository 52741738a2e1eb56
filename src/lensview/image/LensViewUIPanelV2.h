#pragma once

#include <string>
#include <vector>

#include "ar/imagetarget/ImageTargetViewingError.h"
#include "ar/state/ArStatusData.h"
#include "content/config/ArConfigModels.h"
#include "hostbridge/analytics/ValueContent.h"
#include "ui/framework/UIPanel.h"

namespace miravo {

class ArEngineLifecycle;
class CameraStateHandler;
class FilterController;
class IAAManager;
class ICameraProvider;
class IConfigLoader;
class IGameManager;
class IArStatusManager;
class ILocalizationService;
class Image;
class ImageTargetArService;
class IScreenShotService;
class IVideoRecordService;
class LensViewFilterProvider;
class RectTransform;
class Text;
class Toggle;
class UIStateService;
class UserSettingService;
struct LensViewSettingDataModel;

/// The lens view of the image edition, under LENS_VIEW_PAGE: the lens carousel, whose centred
/// cell is the shutter; the instruction of the selected lens, with a button to its place on the
/// map; the warning when the poster is too close or too oblique; a focus frame where the visitor
/// taps; the photo and video switch; the recording timer and stop button; and the back, torch,
/// audio and help buttons. The widgets follow the tracking state (see `kStateTable`), except while
/// a recording runs. It fires the analytics of lens selection, photos and videos; it starts no
/// capture itself.
///
/// Every widget is a field set on the template. Opened by the image edition's game manager.
class LensViewUIPanelV2 : public UIPanel {
 public:
  using UIPanel::Setup;
  /// The states of the widgets, one column of the table each.
  enum class UiState { Searching, Tracked, Recording, Hidden };

  Task<> OnOpen() override;
  void OnTick() override;
  Task<> OnReEnterForeground() override;
  Task<> OnClose() override;

  /// The widget fields that the template left empty; the panel needs them all.
  std::vector<std::string> MissingWidgets() const;

  /// The text of the recording timer for a time in seconds: "0:07", "1:05", "12:00".
  static std::string RecordingTimeText(float seconds);

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 private:
  Task<> Setup();
  Task<> InitLensViewData();
  void SetEvent();
  void InitUiView() { ApplyUiState(UiState::Searching); }
  void ApplyUiState(UiState state);
  void UpdateCameraCaptureCircleForTracking();

  void ShowIntroductionPage();
  void ShowInstructionLocation();
  void StopRecording();
  void ChangeCameraOperationType(bool ignored);
  void ToggleFlashlightImage(bool isOn);
  void ToggleAudioImage(bool isOn);
  void SetFocusFrameToScreenPosition();

  void OnSelectedFilterChanged(const std::string& newFilterId, const std::string& prevFilterId);
  void OnTrackingStateChanged(ArTrackingState state, ArTrackingState previous);
  void ToggleWarningUi(ImageTargetViewingError error);
  void OnStartRecording();
  Task<> ChangeInstructionInformation();

  void FireSelectLensAA(const std::string& filterId);
  void FireScreenShotAnalytics();
  void FireRecordingStartAnalytic();
  void FireAnalytics(const std::vector<ValueContent>& templates, const std::string& filterId);

  // The widgets.
  Ref<RectTransform> rootRt;
  Ref<Button> tapAreaBtn;
  Ref<RectTransform> focusFrameRt;
  Ref<RectTransform> topRt;
  Ref<RectTransform> topImageGroupTrackingRt;
  Ref<Button> backBtn;
  Ref<Button> flashlightBtn;
  Ref<Button> audioBtn;
  Ref<Button> helpBtn;
  Ref<RectTransform> recordingTopGroupRt;
  Ref<Text> recordingTimeText;
  Ref<RectTransform> recordingButtonGroupRt;
  Ref<Button> recordingStopBtn;
  Ref<Image> recordingClockImage;
  Ref<RectTransform> warningRt;
  Ref<Image> warningImage;
  Ref<Text> warningText;
  Ref<RectTransform> instructionGroupRt;
  Ref<Image> instructionImage;
  Ref<Text> instructionText;
  Ref<RectTransform> instructionLocationButtonGroupRt;
  Ref<Button> instructionLocationBtn;
  Ref<FilterController> filterController;
  Ref<RectTransform> filterControlRt;
  Ref<RectTransform> cameraToggleRt;
  Ref<Toggle> captureToggle;
  Ref<Toggle> recordingToggle;
  Ref<RectTransform> cameraCaptureCircleRt;

  std::vector<ValueContent> _selectLensAaTrackingValues;
  std::vector<ValueContent> _capturePhotoAaTrackingValues;
  std::vector<ValueContent> _captureVideoAaTrackingValues;

  Ref<IAAManager> _aaManager;
  Ref<ICameraProvider> _cameraProvider;
  Ref<ArEngineLifecycle> _arEngineLifecycle;
  Ref<LensViewFilterProvider> _lensViewFilterProvider;
  Ref<IConfigLoader> _configLoader;
  Ref<ILocalizationService> _localizationService;
  Ref<UIStateService> _uiStateService;
  Ref<CameraStateHandler> _cameraStateHandler;
  Ref<IVideoRecordService> _videoRecordService;
  Ref<IGameManager> _gameManager;
  Ref<UserSettingService> _userSettingService;
  Ref<ImageTargetArService> _imageTargetArService;
  Ref<IScreenShotService> _screenShotService;
  Ref<IArStatusManager> _arStatusManager;

  OrderedMap<std::string, Ref<ImageTargetArFilterJsonModel>> _filterData;
  Ref<LensViewSettingDataModel> _lensViewSettingDataModel;
  Ref<ImageTrackingArFilterRepositorySettingDataModel> _imageTrackingArFilterRepositoryDataModel;
};

}  // namespace miravo
