#pragma once

#include "ar/camera/ICameraProvider.h"
#include "ar/session/IARService.h"
#include "hostbridge/torch/IFlashLightProvider.h"
#include "platform/core/base/Errors.h"
#include "platform/core/base/Math.h"
#include "platform/core/loop/Clock.h"
#include "platform/inject/Service.h"

namespace miravo {

class TrackingCamera;

/// The session did not come up in time; the message says which step it waited for.
MIRAVO_ERROR(ArSessionStartError, Error);

/// Drives the tracking session as a whole: starts and stops it, loads targets, focuses the camera
/// and switches its torch, and hands out the AR camera and the capture camera of the camera rig.
///
/// Its initialise hook takes the cameras from the rig and puts the session's eye, switched off, on
/// the AR camera; the session runs from `StartService` to `StopService`.
class ArEngineLifecycle : public Service<IObjectTargetService, IFlashLightProvider, ICameraProvider,
                                         IInitializable, IDisposable> {
 public:
  /// How long `StartService` waits for the session to run before it fails.
  static constexpr Seconds kStartTimeout{10};

  void Initialize() override;
  /// Stops the session, if the scene goes while it runs.
  void Dispose() override;

  /// Waits 0.3 s, initialises the session if need be, switches the camera to continuous focus
  /// and the session's eye on, and completes once pictures arrive. Fails with
  /// `ArSessionStartError` when that has not happened `kStartTimeout` after the call.
  Task<> StartService() override;
  /// Stops the video background and switches the session's eye off.
  Task<> StopService() override;
  Task<Ref<IObjectTarget>> LoadObjectTargetAsync(Ref<IObjectTargetDefinition> definition) override;

  void SetOperatingCamera(std::string /*cameraName*/) override {}
  void SetFlashLight(bool enable) override;
  void SetFlashLightLevel(float /*level*/) override {}

  Ref<miravo::Camera> Camera() const override { return _camera; }
  Ref<miravo::Camera> CaptureCamera() const override { return _captureCamera; }

  /// Focuses once on a square about a screen point, of `extent` times the screen's shorter side;
  /// a camera that cannot focus on regions looks at the whole picture instead.
  void SetFocusRegion(Vec2 screenPoint, float extent);

  const Ref<TrackingCamera>& Behaviour() const { return _behaviour; }

 private:
  void SwitchEyeOff();
  /// Until the condition holds, or fails with `ArSessionStartError` at the deadline.
  static Task<> WaitFor(std::function<bool()> condition, double deadline, std::string waitingFor);

  Ref<miravo::Camera> _camera;
  Ref<miravo::Camera> _captureCamera;
  Ref<TrackingCamera> _behaviour;
};

}  // namespace miravo
