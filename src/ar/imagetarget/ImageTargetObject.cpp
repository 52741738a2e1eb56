/*
 * Connects an image's observer with the shared tracking state. A found or lost image is only
 * reported to the status manager; the content is shown or hidden when the resulting state change
 * reaches OnTrackingStateChanged. Init has to succeed before tracking starts, as it fills the
 * references that the other methods use, and DestroyObj takes back its subscriptions. While the
 * state is Tracked, each update sends the framing computed by FramingOf to the tracking service.
 */
#include "ar/imagetarget/ImageTargetObject.h"

#include <algorithm>
#include <cmath>

#include "ar/camera/ICameraProvider.h"
#include "ar/imagetarget/ImageTargetArService.h"
#include "ar/state/IArStatusManager.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "lensview/preview/MediaPreviewService.h"
#include "platform/render/drawing/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tracking/session/TargetObserver.h"

namespace miravo {

ImageTargetViewingError FramingOf(Vec3 cameraPosition, Vec3 cameraForward, Vec3 imagePosition,
                                  Vec3 inwardNormal, float minDistance, float maxAngle) {
  if (minDistance > glm::distance(cameraPosition, imagePosition)) {
    return ImageTargetViewingError::DistanceTooShort;
  }
  // Rounding can take the dot product of two unit vectors just past one, where acos has no value.
  const float cosine = std::clamp(glm::dot(inwardNormal, cameraForward), -1.0F, 1.0F);
  const float degrees = std::acos(cosine) * 57.29578F;
  return degrees > maxAngle ? ImageTargetViewingError::AngleTooWide : ImageTargetViewingError::None;
}

void ImageTargetObject::Inject(const Injector& inject) {
  inject(_hostLifeCycleEventSignalBus, _cameraProvider, _imageTargetArService, _arStatusManager);
  inject.Optional(_mediaPreviewService);
}

void ImageTargetObject::Init(float minDistance, float maxAngle) {
  _minDistance = minDistance;
  _maxAngle = maxAngle;
  SceneObject& own = Owner();
  _canvasObj = own.Find(TargetObjName);
  if (!_canvasObj) {
    throw InvalidDataError("The image-target content \"" + own.Path() + "\" has no child \"" +
                           std::string(TargetObjName) + "\".");
  }
  _handler = own.GetComponent<TargetObserver>();
  if (!_handler) {
    throw InvalidDataError("The image-target content \"" + own.Path() +
                           "\" has no target observer.");
  }
  // Runs before the subscriptions below, so that an error thrown by the checks above or by SetUp
  // leaves none of them behind.
  SetUp();
  _handler->OnTargetFound.Add(this, &ImageTargetObject::OnTargetFound);
  _handler->OnTargetLost.Add(this, &ImageTargetObject::OnTargetLost);
  _arStatusManager->OnTrackingStateChanged.Add(this, &ImageTargetObject::OnTrackingStateChanged);
  _hostLifeCycleEventSignalBus->OnAppPauseSignal.Add(this, &ImageTargetObject::OnAppPause);
  if (_mediaPreviewService) {
    _mediaPreviewService->OnPreviewStarted.Add(this, &ImageTargetObject::OnPreviewStarted);
  }
  // The content waits inactive until StartArTracking activates it.
  own.SetActive(false);
}

// Unsubscribes before TearDown, so that events set off by the clean-up no longer reach a content
// that is half taken apart.
void ImageTargetObject::DestroyObj() {
  if (_handler) {
    _handler->OnTargetFound.RemoveAll(this);
    _handler->OnTargetLost.RemoveAll(this);
  }
  _arStatusManager->OnTrackingStateChanged.RemoveAll(this);
  _hostLifeCycleEventSignalBus->OnAppPauseSignal.RemoveAll(this);
  if (_mediaPreviewService) _mediaPreviewService->OnPreviewStarted.RemoveAll(this);
  TearDown();
  Owner().Destroy();
}

void ImageTargetObject::OnUpdate() {
  if (_arStatusManager->CurrentStatus()->TrackingState != ArTrackingState::Tracked) return;
  const Ref<Camera> camera = _cameraProvider->Camera();
  // Without a camera nothing is reported, and the service keeps its last result.
  if (!camera) return;
  const Transform& eye = camera->GetTransform();
  const Transform& image = GetTransform();
  // A tracked picture lies in its x-y plane with z out of its back: +z is its inward normal.
  _imageTargetArService->InvokeUserFramingError(FramingOf(
      eye.Position(), eye.Forward(), image.Position(), image.Forward(), _minDistance, _maxAngle));
}

void ImageTargetObject::OnTargetFound() {
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Tracked);
}

void ImageTargetObject::OnTargetLost() {
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Scanning);
}

void ImageTargetObject::OnAppPause() {
  // A hidden content has nothing to take back, so the pause leaves the state alone then. Otherwise
  // the report of Scanning also hides the content, through OnTrackingStateChanged.
  if (_canvasObj && _canvasObj->IsActiveSelf()) {
    _arStatusManager->ReportTrackingStateChange(ArTrackingState::Scanning);
  }
}

// Each initialised content hears the state changes, also those caused by another content's image.
// PlayContent and StopContent therefore have to check that their own object is active.
void ImageTargetObject::OnTrackingStateChanged(ArTrackingState state,
                                               ArTrackingState /*previous*/) {
  switch (state) {
    case ArTrackingState::None:
    case ArTrackingState::Scanning:
    case ArTrackingState::Paused:
      StopContent();
      break;
    case ArTrackingState::Tracked:
      PlayContent();
      break;
    // The preview states change nothing here; OnPreviewStarted does the hiding.
    case ArTrackingState::LoadingPreview:
    case ArTrackingState::Preview:
      break;
  }
}

}  // namespace miravo
