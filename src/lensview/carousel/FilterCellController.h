#pragma once

#include "platform/inject/Injector.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class Button;
class CameraStateHandler;
class FilterController;
class IArStatusManager;
class IAssetLoader;
class Image;
class ImageTargetArFilterJsonModel;
class ImageTargetArService;
class IScreenShotService;
class IVideoRecordService;

/// One lens of the image edition's carousel: its icon, and the shutter. A tap on a cell that is
/// not the selected lens moves it to the middle; a tap on the selected lens takes a photo or
/// starts a recording, by the photo or video mode, but only while its target is tracked and well
/// framed. Made by `FilterController`, which calls `Init` once and `OnClose` before destroying it.
class FilterCellController : public Component, public IInjectable {
 public:
  void Init(Ref<ImageTargetArFilterJsonModel> model, Ref<FilterController> filterController);
  /// Removes every listener of the cell's button.
  void OnClose();

  void Inject(const Injector& inject) override;

 private:
  Task<> LoadImage();
  void SelectFilter();
  /// The shutter.
  void FireCameraCircle();

  Ref<ImageTargetArFilterJsonModel> _model;
  Ref<FilterController> _filterController;
  Ref<Button> _button;
  Ref<Image> _image;

  Ref<IAssetLoader> _assetLoader;
  Ref<CameraStateHandler> _cameraStateHandler;
  Ref<IScreenShotService> _screenShotService;
  Ref<IVideoRecordService> _videoRecordService;
  Ref<ImageTargetArService> _imageTargetArService;
  Ref<IArStatusManager> _arStatusManager;
};

}  // namespace miravo
