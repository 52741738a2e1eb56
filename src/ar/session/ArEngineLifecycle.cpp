/*
 * Drives the app-wide tracking session through a TrackingCamera component on the rig's AR camera.
 * Initialize has to run first: it finds or adds that component and leaves it disabled, and
 * StartService throws when there is none. StartService then brings the session up in steps that
 * share one deadline, and raises OnServiceStarted only after the session reports that it runs.
 * Stopping and disposing share SwitchEyeOff, which acts on the component alone. Target loading,
 * torch and focus go straight to the session and do not look at the component.
 */
#include "ar/session/ArEngineLifecycle.h"

#include "ar/camera/CameraRigInstance.h"
#include "ar/session/ArEngineDefinition.h"
#include "ar/session/ArEngineTargetObject.h"
#include "platform/core/base/Format.h"
#include "platform/core/loop/Waits.h"
#include "platform/render/drawing/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/tracking/session/TargetObserver.h"
#include "platform/tracking/session/TrackingCamera.h"
#include "platform/tracking/session/TrackingSession.h"

namespace miravo {
namespace {

TrackingSession& Session() { return AppWide<TrackingSession>(); }

double Now() { return AppWide<Clock>().UnscaledTime(); }

}  // namespace

void ArEngineLifecycle::Initialize() {
  const Ref<CameraRigInstance> rig = CameraRigInstance::instance();
  _camera = rig->ARCamera;
  _captureCamera = rig->CaptureCamera;
  if (!_camera) {
    return Log::Warning("[ArEngineLifecycle] The camera rig has no AR camera: no AR session.");
  }
  _camera->SetEnabled(true);
  // A component kept from an earlier call is used first, then one already on the camera; a new one
  // is added only when both are lacking.
  if (!_behaviour) _behaviour = _camera->Owner().GetComponent<TrackingCamera>();
  if (!_behaviour) {
    _behaviour = _camera->Owner().AddComponent<TrackingCamera>(
        [](TrackingCamera& eye) { eye.SetEnabled(false); });
  }
  _behaviour->SetEnabled(false);
}

Task<> ArEngineLifecycle::StartService() {
  // Taken before the delay, so the 0.3 s count too: of the 10 s, 9.7 are left for both waits
  // together. If initialising takes 4 s of them, the picture has 5.7 s.
  const double deadline = Now() + kStartTimeout.count();
  if (!_behaviour) throw ArSessionStartError("The AR session cannot start: there is no AR camera.");
  co_await Delay(0.3s);
  TrackingSession& session = Session();
  if (!session.IsInitialized()) session.Initialize();
  co_await WaitFor([&session] { return session.IsInitialized(); }, deadline,
                   "the tracking session to initialise");
  session.SetFocusMode(FocusMode::ContinuousAuto);
  _behaviour->Background().StartRendering();
  _behaviour->SetEnabled(true);
  co_await WaitFor([&session] { return session.IsRunning(); }, deadline,
                   "a picture from the camera");
  OnServiceStarted.Raise();
}

Task<> ArEngineLifecycle::WaitFor(std::function<bool()> condition, double deadline,
                                  std::string waitingFor) {
  // Ends on success or at the deadline, and the test after it tells which; a condition met just at
  // the deadline still counts as success. The lambda may capture by reference because the
  // parameters are taken by value and live in the coroutine's frame while it is suspended.
  co_await WaitUntil([&] { return condition() || Now() >= deadline; });
  if (!condition()) {
    throw ArSessionStartError(
        Format("The AR session did not start: it waited {0} seconds for {1}. Check that the camera "
               "is allowed and not used by another app.",
               kStartTimeout.count(), waitingFor));
  }
}

// Not a coroutine: the eye is off when the call returns, whether or not the task is awaited.
Task<> ArEngineLifecycle::StopService() {
  SwitchEyeOff();
  return {};
}

void ArEngineLifecycle::Dispose() {
  // The eye sits on the camera rig, which outlives the scene: left on, the phone's camera would
  // go on after the visitor has left in the middle of a visit.
  SwitchEyeOff();
}

void ArEngineLifecycle::SwitchEyeOff() {
  if (!_behaviour) return;
  _behaviour->Background().StopRendering();
  _behaviour->SetEnabled(false);
}

Task<Ref<IObjectTarget>> ArEngineLifecycle::LoadObjectTargetAsync(
    Ref<IObjectTargetDefinition> definition) {
  const auto* const ours = dynamic_cast<const ArEngineDefinition*>(definition.Get());
  if (!ours) {
    Log::Error("Invalid target definition");
    co_return nullptr;
  }
  // Keeps a number outside the enum, which a cast from an integer can produce, from reaching the
  // cast to TargetKind below.
  if (!IsMember(ours->Type)) {
    Log::Error("Invalid target type");
    co_return nullptr;
  }
  // The kinds of target carry the same numbers as the definitions' types.
  const Ref<TargetObserver> observer =
      co_await Session().CreateObserver(static_cast<TargetKind>(ours->Type), ours->XmlPath,
                                        ours->TargetName, ours->RequiresExternalPositions);
  co_return Make<ArEngineTargetObject>(observer);
}

void ArEngineLifecycle::SetFlashLight(bool enable) { Session().SetTorch(enable); }

void ArEngineLifecycle::SetFocusRegion(Vec2 screenPoint, float extent) {
  TrackingSession& session = Session();
  const RegionOfInterest region{.center = screenPoint, .extent = extent};
  if (!session.capabilities.focusRegions) {
    Log::Info("Focus region supported: False");
    session.SetDefaultRegionOfInterest();
    return;
  }
  if (session.SetRegionOfInterest(region)) {
    // Focusing is triggered only after the region was accepted; a refused one leaves the focus
    // mode as it was. In this class only StartService sets continuous focus again.
    session.SetFocusMode(FocusMode::TriggerAuto);
  } else {
    Log::Info(Format("Failed to set Focus Mode for region (center: ({0}, {1}), extent: {2})",
                     region.center.x, region.center.y, region.extent));
  }
}

}  // namespace miravo
