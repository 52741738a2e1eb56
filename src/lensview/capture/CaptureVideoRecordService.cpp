/*
 * Runs a recording from start to finished file. Set-up runs detached: it finds the recorder on the
 * capture camera, redirects the AR camera into a shared texture and reads the limits. A start
 * hooks the completion handler and raises the flags, `Tick` counts the time, and a stop ends the
 * capture but leaves the file unfinished until the recorder reports through `OnVideoFinalWriting`.
 * `_isStarting`, `_isRecording` and `_isWritingFile` cover those stretches and keep two recordings
 * from overlapping.
 */
#include "lensview/capture/CaptureVideoRecordService.h"

#include <fmt/format.h>

#include "ar/camera/CameraRigInstance.h"
#include "ar/camera/ICameraProvider.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "hostbridge/torch/IFlashLightProvider.h"
#include "lensview/capture/IWatermarkModifier.h"
#include "platform/core/base/Log.h"
#include "platform/core/loop/AppWide.h"
#include "platform/core/loop/Clock.h"
#include "platform/core/loop/Waits.h"
#include "platform/media/capture/MovieCapture.h"
#include "platform/render/Screen.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/pictures/RenderTexture.h"
#include "platform/widgets/graphics/RawImage.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"

namespace miravo {
namespace {

constexpr std::string_view kName = "CaptureVideoRecordService: ";

// An image the rig does not have is skipped; the other one is still shown.
void Show(const Ref<RawImage>& image, const Ref<RenderTexture>& texture) {
  if (!image) return;
  image->SetTexture(texture);
  image->Owner().SetActive(true);
}

}  // namespace

CaptureVideoRecordService::CaptureVideoRecordService(
    Ref<IConfigLoader> configLoader, Ref<IFlashLightProvider> flashLightProvider,
    Ref<IWatermarkModifier> watermarkModifier,
    Ref<IUpdatableRepository<UserInfoModel>> userInfoRepo, Ref<ICameraProvider> cameraProvider,
    Ref<HostLifeCycleEventSignalBus> lifeCycleSignalBus)
    : _configLoader(std::move(configLoader)),
      _flashLightProvider(std::move(flashLightProvider)),
      _watermarkModifier(std::move(watermarkModifier)),
      _userInfoRepo(std::move(userInfoRepo)),
      _cameraProvider(std::move(cameraProvider)),
      _lifeCycleSignalBus(std::move(lifeCycleSignalBus)) {}

void CaptureVideoRecordService::Initialize() {
  _lifeCycleSignalBus->OnAppPauseSignal.Add(this, &CaptureVideoRecordService::OnAppPause);
  // Not awaited: until it has found the recorder, `StartRecording` logs an error and returns.
  SetUp().Forget();
}

void CaptureVideoRecordService::Dispose() {
  _lifeCycleSignalBus->OnAppPauseSignal.Remove(this, &CaptureVideoRecordService::OnAppPause);
  // The recorder sits on the camera rig, which outlives the scene: a recording left running
  // would go on recording after the visitor has left. Nobody is left to take its file.
  if (_videoCapture) {
    // Unhooked before the stop, so that the completion it causes does not reach this service any
    // more.
    _videoCapture->OnCompleted.Remove(this, &CaptureVideoRecordService::OnVideoFinalWriting);
    if (_isRecording) _videoCapture->StopCapture();
  }
  if (_isRecording) _flashLightProvider->SetFlashLight(false);
  _isRecording = false;
}

Task<> CaptureVideoRecordService::SetUp() {
  const auto settings = co_await _configLoader->GetAsync<LensViewSettingDataModel>(false);
  const Ref<Camera> captureCamera = _cameraProvider->CaptureCamera();
  if (captureCamera) _videoCapture = captureCamera->Owner().GetComponent<MovieCapture>();
  ComposeCapture();
  // Stays 0 without a setting, and `Tick` then ends a recording at the first frame that adds any
  // time.
  _maxRecordingTime =
      settings->VideoRecordSetting
          ? static_cast<float>(settings->VideoRecordSetting->VideoRecordingMaxDurationInSecond)
          : 0;
  if (_videoCapture && settings->LensOrientation == LensOrientationType::Landscape) {
    // Three quarter turns one way equal one the other way, which gives the anticlockwise turn.
    _videoCapture->quarterTurns = 3;
  }
  CheckOutputFolder().Forget();

  if (settings->WatermarkSettings && settings->WatermarkSettings->ShowWatermark) {
    co_await _watermarkModifier->InitializeWatermarkAsync(settings->WatermarkSettings);
  } else {
    co_await _watermarkModifier->InitializeWatermarkAsync(std::nullopt);
    Log::Warning(std::string(kName) +
                 "WatermarkSettings are null or ShowWatermark is false. Watermark will not be "
                 "initialized by WatermarkModifier.");
  }
}

void CaptureVideoRecordService::ComposeCapture() {
  const Screen& screen = AppWide<Screen>();
  // Sized once, from the screen as it is during set-up. Both compositions share this one texture,
  // so the AR view is drawn once for the visitor and the capture.
  _renderTexture = Make<RenderTexture>(screen.Width(), screen.Height(), PixelFormat::RgbaHalf,
                                       DepthBuffer::DepthAndStencil);
  if (const Ref<Camera> arCamera = _cameraProvider->Camera()) {
    arCamera->targetTexture = _renderTexture;
  }
  if (!CameraRigInstance::hasInstance()) {
    return Log::Warning(std::string(kName) + "there is no camera rig to show the AR view.");
  }
  const auto rig = CameraRigInstance::instance();
  Show(rig->arComposition, _renderTexture);
  Show(rig->capTureComposition, _renderTexture);
}

Task<> CaptureVideoRecordService::CheckOutputFolder() {
  if (!_videoCapture || _videoCapture->outputFolder == OutputFolder::RelativeToPersistentData) {
    co_return;
  }
  // Adding files is enough when they go straight into the library; a named subfolder asks for read
  // and write access.
  const auto access = _videoCapture->outputSubFolder.empty() ? PhotoLibraryAccess::AddOnly
                                                             : PhotoLibraryAccess::ReadWrite;
  const CaptureStorage& storage = AppWide<CaptureStorage>();
  auto status = storage.GetAuthorization(access);
  if (status == PhotoLibraryAuthorization::Undetermined) {
    co_await storage.RequestAuthorization(access);
    // Read again, since the answer may have changed the status; the switch below must judge the
    // new one.
    status = storage.GetAuthorization(access);
  }
  switch (status) {
    case PhotoLibraryAuthorization::Granted:
      co_return;
    case PhotoLibraryAuthorization::Unavailable:
      // Also after a request: a library that cannot be reached cannot take the file either.
      Log::Warning(std::string(kName) +
                   "The photo library is unavailable, will use RelativeToPersistentData instead");
      break;
    case PhotoLibraryAuthorization::Denied:
      Log::Warning(std::string(kName) +
                   "User has denied access to the photo library, will use "
                   "RelativeToPersistentData instead");
      break;
    case PhotoLibraryAuthorization::Undetermined:
      Log::Warning(std::string(kName) +
                   "Authorisation to access the photo library is still undetermined, will use "
                   "RelativeToPersistentData instead");
      break;
  }
  // Reached by every status but `Granted`. The recorder is tested again because the request above
  // may have suspended this coroutine for a while.
  if (_videoCapture) _videoCapture->outputFolder = OutputFolder::RelativeToPersistentData;
}

Task<> CaptureVideoRecordService::StartRecording() {
  // `_isRecording` turns true only after the waits below, so `_isStarting` has to hold off a
  // second call made during them.
  if (_isRecording || _isStarting) co_return;
  if (!_videoCapture) {
    _isRecording = false;
    Log::Error(std::string(kName) +
               "Cannot start recording: there is no movie capture on the capture camera.");
    co_return;
  }
  _isStarting = true;
  try {
    // One file at a time, so that each completion is told once and of the file it belongs to.
    if (_isWritingFile) co_await WaitUntil([this] { return !_isWritingFile; });
    const Ref<UserInfoModel> userInfo = co_await _userInfoRepo->GetAsync();
    // The recorder may refuse to start; nothing is announced or lit before it has.
    _videoCapture->StartCapture();
    // Added for each recording and removed by the handler itself, so one completion is not handled
    // twice.
    _videoCapture->OnCompleted.Add(this, &CaptureVideoRecordService::OnVideoFinalWriting);
    _isWritingFile = true;
    _isRecording = true;
    _currentRecordingTime = 0;
    // Without a user record the torch is set to off.
    _flashLightProvider->SetFlashLight(userInfo && userInfo->isFlashLightOn);
    OnStartRecording.Raise();
  } catch (const CanceledError&) {
    // Cleared on cancellation too, or every later start would return at the first check. The error
    // goes on to the caller, while other failures end here in the log.
    _isStarting = false;
    throw;
  } catch (const std::exception& error) {
    Log::Error(std::string(kName) + "Failed to start recording. Exception: " + error.what());
    _isRecording = false;
  }
  _isStarting = false;
}

void CaptureVideoRecordService::StopRecording() {
  // Comes before the check, so that a call without a recording, such as an app pause, still puts
  // the torch out.
  _flashLightProvider->SetFlashLight(false);
  if (!_isRecording) return;
  // Lowered before the event, so that a handler which calls `StopRecording` again returns at the
  // check instead of stopping twice.
  _isRecording = false;
  _videoCapture->StopCapture();
  Log::Info(fmt::format("{}the recording stops at {:.2f} s.", kName, _currentRecordingTime));
  OnStopRecording.Raise();
  _mediaPath = _videoCapture->LastFilePath().string();
  // The path is known now but the file is still being finished; `OnVideoFinalWriting` sets this to
  // true.
  _isMediaComplete = false;
}

// With a longest duration of 60 s, 15 s of recording give 0.25. The value can pass 1 slightly in
// the frame that crosses the limit.
float CaptureVideoRecordService::GetRecordingTimeRatio() const {
  // Without a longest duration a recording stops in its first frame, with its time used up.
  return _maxRecordingTime > 0 ? _currentRecordingTime / _maxRecordingTime : 1;
}

void CaptureVideoRecordService::Tick() {
  if (!_isRecording) return;
  _currentRecordingTime += AppWide<Clock>().DeltaTime();
  // The limit itself is still allowed: with 10 s, a frame that ends at exactly 10 goes on, and one
  // that brings 9.99 to 10.01 stops.
  if (_currentRecordingTime > _maxRecordingTime) {
    StopRecording();
    // Zeroed after the stop, so that its log line and the `OnStopRecording` handlers still see the
    // full time.
    _currentRecordingTime = 0;
  }
}

void CaptureVideoRecordService::OnVideoFinalWriting(const CaptureResult& result) {
  _videoCapture->OnCompleted.Remove(this, &CaptureVideoRecordService::OnVideoFinalWriting);
  // Releases a `StartRecording` that waits for this file. It is done before the result is judged,
  // so a failed file does not block the next recording.
  _isWritingFile = false;
  // The recorder stopped by itself, as when the disk is full: the recording ends as if stopped.
  if (_isRecording) StopRecording();
  if (result.failure) {
    _mediaPath.clear();
    OnRecordingFailed.Raise();
    return;
  }
  // Must follow the `StopRecording` above, which stores a path of its own and clears
  // `_isMediaComplete`; in the other order a whole file would stay marked as unfinished.
  _mediaPath = result.file.string();
  _isMediaComplete = true;
  OnSaveRecordingComplete.Raise();
}

}  // namespace miravo
