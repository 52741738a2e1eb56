#pragma once

#include "lensview/capture/IVideoRecordService.h"
#include "platform/inject/Service.h"

namespace miravo {

class HostLifeCycleEventSignalBus;
class ICameraProvider;
class IConfigLoader;
class IFlashLightProvider;
class IWatermarkModifier;
class MovieCapture;
class RenderTexture;
struct CaptureResult;
struct UserInfoModel;
template <class T>
class IUpdatableRepository;

/// Drives the movie capture on the capture camera. At set-up it also builds the capture
/// composition: the AR camera draws into a texture of the screen's size, which the camera rig
/// shows on the visitor's screen and on the capture canvas, so that photos and videos hold the AR
/// view and the watermark but no buttons.
///
/// When the capture goes to the photo library and the library is refused or unavailable, it goes
/// to the app's own folder instead. A landscape lens's movies play a quarter turn anticlockwise,
/// as its photos are.
class CaptureVideoRecordService
    : public Service<IVideoRecordService, IInitializable, ITickable, IDisposable> {
 public:
  CaptureVideoRecordService(Ref<IConfigLoader> configLoader,
                            Ref<IFlashLightProvider> flashLightProvider,
                            Ref<IWatermarkModifier> watermarkModifier,
                            Ref<IUpdatableRepository<UserInfoModel>> userInfoRepo,
                            Ref<ICameraProvider> cameraProvider,
                            Ref<HostLifeCycleEventSignalBus> lifeCycleSignalBus);

  void Initialize() override;
  /// Counts the recording's time and stops it past the longest duration.
  void Tick() override;
  void Dispose() override;

  bool IsRecording() const override { return _isRecording; }
  float CurrentRecordingTime() const override { return _currentRecordingTime; }
  const std::string& MediaPath() const override { return _mediaPath; }
  bool IsMediaComplete() const override { return _isMediaComplete; }

  Task<> StartRecording() override;
  void StopRecording() override;
  float GetRecordingTimeRatio() const override;

 private:
  Task<> SetUp();
  void ComposeCapture();
  Task<> CheckOutputFolder();
  void OnAppPause() { StopRecording(); }
  void OnVideoFinalWriting(const CaptureResult& result);

  Ref<IConfigLoader> _configLoader;
  Ref<IFlashLightProvider> _flashLightProvider;
  Ref<IWatermarkModifier> _watermarkModifier;
  Ref<IUpdatableRepository<UserInfoModel>> _userInfoRepo;
  Ref<ICameraProvider> _cameraProvider;
  Ref<HostLifeCycleEventSignalBus> _lifeCycleSignalBus;

  float _maxRecordingTime = 0;
  Ref<MovieCapture> _videoCapture;
  bool _isRecording = false;
  /// Between a start's first step and the recorder's start, when a second start must not begin.
  bool _isStarting = false;
  /// From the recorder's start until it has told how the file ended.
  bool _isWritingFile = false;
  float _currentRecordingTime = 0;
  std::string _mediaPath;
  bool _isMediaComplete = false;
  Ref<RenderTexture> _renderTexture;
};

}  // namespace miravo
