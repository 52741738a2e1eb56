#pragma once

#include <string>

#include "ar/state/ArStatusData.h"
#include "lensview/areacarousel/IAreaFilterCellController.h"
#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class Button;
class IArStatusManager;
class IAssetLoader;
class IEffectDirectionProvider;
class Image;
class IScreenShotService;
class IUiSignalBus;
class IVideoRecordService;
class LensViewStateHandler;
class RoundedImage;

/// What the area lens views' cells share: the magic's icon, a border whose width tells whether
/// the centred cell can shoot, and one tap listener. A tap on an unselected cell selects it; a
/// tap on the selected one shoots when the cell can, and otherwise toggles the half deck. The
/// twins decide when the cell can shoot and when the border is at its tracking width.
class AreaFilterCell : public Component, public IInjectable {
 public:
  float ScanningMinBorderSize() const { return _scanningMinBorderSize; }
  float ScanningMaxBorderSize() const { return _scanningMaxBorderSize; }
  float TrackingBorderSize() const { return _trackingBorderSize; }

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void InitCell(const std::string& filterId, Ref<RududAvurArFilterData> arFilterData,
                Ref<IFilterController> filterController);
  /// Removes the tap listeners and, when `unsubscribe`, the status handlers.
  void CloseCell(bool unsubscribe);

  virtual bool CanTakePhoto() const = 0;
  /// The border shows the tracking width, the cell's magic being the one tested.
  virtual bool IsShowingTrackingBorder() const = 0;
  virtual void OnTrackingStateChanged(ArTrackingState newState, ArTrackingState prevState);

  void FireCenterAction();
  void FireCameraOperation();
  /// With the current selection.
  void ChangeBorderSize();
  void ChangeBorderSize(const std::string& filterId);

  bool IsEffectForward() const;

  float _scanningMinBorderSize = 4;
  float _scanningMaxBorderSize = 12;
  float _trackingBorderSize = 20;

  std::string _filterId;
  Ref<RududAvurArFilterData> _data;
  Ref<IFilterController> _filterController;
  Ref<Button> _button;
  Ref<Image> _image;
  Ref<RoundedImage> _borderImage;

  Ref<IAssetLoader> _assetLoader;
  Ref<IUiSignalBus> _uiSignalBus;
  Ref<LensViewStateHandler> _lensViewStateHandler;
  Ref<IScreenShotService> _screenShotService;
  Ref<IVideoRecordService> _videoRecordService;
  Ref<IArStatusManager> _arStatusManager;
  Ref<IEffectDirectionProvider> _effectDirectionProvider;

 private:
  Task<> LoadImage();
  void OnSelectedFilterChanged(const std::string& newFilterId, const std::string& prevFilterId);
  void OnEffectStateChanged(ArEffectState newState, ArEffectState prevState);
  void OnEffectDirectionChanged(SignageDirection newDirection, SignageDirection prevDirection);
};

}  // namespace miravo
