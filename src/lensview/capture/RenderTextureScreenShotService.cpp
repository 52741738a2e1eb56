/*
 * Takes a photo by drawing the capture camera into a temporary texture, reading its pixels back
 * and keeping them as a new texture. Set-up, started without waiting, loads the torch times and
 * the orientation that each photo then uses. With the torch on, a photo first waits for the light
 * to warm up and afterwards holds it for a while; the event comes last, when photo and torch are
 * both settled.
 */
#include "lensview/capture/RenderTextureScreenShotService.h"

#include <fmt/format.h>

#include "ar/camera/ICameraProvider.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "hostbridge/torch/IFlashLightProvider.h"
#include "lensview/capture/CaptureTiming.h"
#include "lensview/capture/IWatermarkModifier.h"
#include "platform/core/base/Log.h"
#include "platform/core/loop/AppWide.h"
#include "platform/core/loop/Waits.h"
#include "platform/render/Screen.h"
#include "platform/render/drawing/Blit.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/pictures/RenderTexture.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"

namespace miravo {

RenderTextureScreenShotService::RenderTextureScreenShotService(
    Ref<IConfigLoader> configLoader, Ref<IFlashLightProvider> flashLightProvider,
    Ref<IUpdatableRepository<UserInfoModel>> userInfoRepo,
    Ref<IWatermarkModifier> watermarkModifier, Ref<miravo::Language> language,
    Ref<ICameraProvider> cameraProvider)
    : _configLoader(std::move(configLoader)),
      _flashLightProvider(std::move(flashLightProvider)),
      _userInfoRepo(std::move(userInfoRepo)),
      _watermarkModifier(std::move(watermarkModifier)),
      _language(std::move(language)),
      _cameraProvider(std::move(cameraProvider)) {}

void RenderTextureScreenShotService::Initialize() { SetUp().Forget(); }

Task<> RenderTextureScreenShotService::SetUp() {
  const auto settings = co_await _configLoader->GetAsync<LensViewSettingDataModel>(false);
  _flashLightPrewarmTimeSeconds = settings->FlashlightPrewarmTimeSecond;
  _flashLightHoldingTimeSeconds = settings->FlashlightHoldingTimeSecond;
  _isRotateOutput = settings->LensOrientation == LensOrientationType::Landscape;

  const Ref<Camera> arCamera = _cameraProvider->Camera();
  // Counted for the log line alone; empty places in the stack are left out.
  const auto subCameras =
      arCamera ? std::ranges::count_if(arCamera->stack, [](const Ref<Camera>& c) { return !!c; })
               : 0;
  Log::Info(fmt::format("Sub cameras count: {}", subCameras));

  if (settings->WatermarkSettings && settings->WatermarkSettings->ShowWatermark) {
    co_await _watermarkModifier->InitializeWatermarkAsync(settings->WatermarkSettings);
  } else {
    co_await _watermarkModifier->InitializeWatermarkAsync(std::nullopt);
    Log::Warning(
        "RenderTextureScreenShotService: WatermarkSettings are null or ShowWatermark is false. "
        "Watermark will not be initialized by WatermarkModifier.");
  }
}

void RenderTextureScreenShotService::StartTakeScreenShot() { TakeScreenShot().Forget(); }

Task<> RenderTextureScreenShotService::TakeScreenShot() {
  const Ref<UserInfoModel> userInfo = co_await _userInfoRepo->GetAsync();
  const bool isFlashLightOn = userInfo && userInfo->isFlashLightOn;
  Log::Info(std::string("Start take screenshort ") + (isFlashLightOn ? "with" : "without") +
            " flashlight");
  _flashLightProvider->SetFlashLight(isFlashLightOn);
  // A photo that ends early, dropped with its scene or failed, must not leave the torch lit.
  bool isTorchLit = isFlashLightOn;
  // Runs whenever the coroutine's frame goes, by an exception as well as by a normal end.
  // `isTorchLit` is declared before it and so outlives it, which the captured reference needs.
  const Finally putOut([this, &isTorchLit] {
    if (isTorchLit) _flashLightProvider->SetFlashLight(false);
  });
  if (isFlashLightOn) {
    Log::Info(fmt::format("_flashLightPrewarmTimeSeconds: {}", _flashLightPrewarmTimeSeconds));
    // A configured 0.25 s becomes a wait of 250 ms.
    co_await Delay(WholeMilliseconds(_flashLightPrewarmTimeSeconds));
  }

  const Screen& screen = AppWide<Screen>();
  int width = screen.Width();
  int height = screen.Height();
  TemporaryTexture target(width, height, PixelFormat::RgbaHalf, DepthBuffer::DepthAndStencil);
  _cameraProvider->CaptureCamera()->RenderInto(*target);
  co_await Yield(Stage::LastUpdate);
  co_await Yield(Stage::LastUpdate);

  if (_isRotateOutput) {
    // The sides are exchanged for the turn: a 1080 by 1920 target becomes a 1920 by 1080 photo.
    TemporaryTexture turned(height, width, PixelFormat::RgbaHalf, DepthBuffer::DepthAndStencil);
    turned->Clear();
    // The target's bottom left, top left, top right and bottom right show these points of the
    // photo: (x, y) shows (y, 1 - x), a quarter turn anticlockwise.
    Blit(*target, *turned, {.corners = {{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}}}});
    target = std::move(turned);
    // Must go with the new target, because the rectangle read below uses these sizes; the old ones
    // would not fit the turned texture.
    std::swap(width, height);
  }

  Bitmap pixels =
      co_await target->ReadPixelsAsync(PixelFormat::Rgba8, PixelRect{0, 0, width, height});
  // A new texture for each photo, so a reader that still holds the last one keeps its picture
  // unchanged.
  _screenShot = Make<Texture>(std::move(pixels));

  if (isFlashLightOn) {
    // The photo is already stored here; the holding time only delays the torch and the event.
    co_await Delay(WholeMilliseconds(_flashLightHoldingTimeSeconds));
    _flashLightProvider->SetFlashLight(false);
    // Tells the guard that the torch is already out, so it does not switch it off a second time.
    isTorchLit = false;
  }
  // Not reached when an earlier step throws, so listeners hear of finished photos only.
  OnScreenshotTaken.Raise();
}

}  // namespace miravo
