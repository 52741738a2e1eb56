#pragma once

#include "content/localisation/Language.h"
#include "lensview/capture/IScreenShotService.h"
#include "platform/inject/Service.h"

namespace miravo {

class ICameraProvider;
class IConfigLoader;
class IFlashLightProvider;
class IWatermarkModifier;
struct UserInfoModel;
template <class T>
class IUpdatableRepository;

/// Takes a photo by drawing the capture camera once into a texture of the screen's size, turned a
/// quarter turn anticlockwise for a landscape lens. With the visitor's torch setting on, the torch
/// is lit for the configured warm-up before the photo and held for a moment after it.
///
/// Captures are not queued: each one that is started ends with its own event. A new photo replaces
/// the last, which is released once nobody shows it any more.
class RenderTextureScreenShotService : public Service<IScreenShotService, IInitializable> {
 public:
  RenderTextureScreenShotService(Ref<IConfigLoader> configLoader,
                                 Ref<IFlashLightProvider> flashLightProvider,
                                 Ref<IUpdatableRepository<UserInfoModel>> userInfoRepo,
                                 Ref<IWatermarkModifier> watermarkModifier,
                                 Ref<miravo::Language> language,
                                 Ref<ICameraProvider> cameraProvider);

  /// Reads the lens-view settings and sets the watermark up, without waiting.
  void Initialize() override;

  Ref<Texture> ScreenShot() const override { return _screenShot; }
  void StartTakeScreenShot() override;

 private:
  Task<> SetUp();
  Task<> TakeScreenShot();

  Ref<IConfigLoader> _configLoader;
  Ref<IFlashLightProvider> _flashLightProvider;
  Ref<IUpdatableRepository<UserInfoModel>> _userInfoRepo;
  Ref<IWatermarkModifier> _watermarkModifier;
  Ref<miravo::Language> _language;
  Ref<ICameraProvider> _cameraProvider;

  float _flashLightPrewarmTimeSeconds = 0;
  float _flashLightHoldingTimeSeconds = 0;
  bool _isRotateOutput = false;
  Ref<Texture> _screenShot;
};

}  // namespace miravo
