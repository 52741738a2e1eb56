#pragma once

#include "ar/imagetarget/IImageTargetObject.h"
#include "ar/imagetarget/ImageTargetViewingError.h"
#include "ar/state/ArStatusData.h"
#include "platform/core/base/Math.h"
#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class HostLifeCycleEventSignalBus;
class IArStatusManager;
class ICameraProvider;
class ImageTargetArService;
class MediaPreviewService;
class TargetObserver;

/// The framing of a tracked image: too close when nearer than `minDistance`, else too oblique when
/// the viewing direction is more than `maxAngle` degrees from the image's inward normal.
ImageTargetViewingError FramingOf(Vec3 cameraPosition, Vec3 cameraForward, Vec3 imagePosition,
                                  Vec3 inwardNormal, float minDistance, float maxAngle);

/// What the two kinds of image-target content share. The template's root holds the content
/// component and the `TargetObserver` of the image, which places the root on the image while the
/// root is active; the visible content lies below it in the child "TargetObj". The observer's
/// object has the picture in its x-y plane, with z going into the image.
///
/// Target found reports `Tracked` and lost reports `Scanning`; a host pause while the content is
/// shown reports `Scanning` too, and the start of a photo's or video's preview hides the content.
/// While tracked, it reports the visitor's framing every frame.
class ImageTargetObject : public Component, public IImageTargetObject, public IInjectable {
 public:
  static constexpr std::string_view TargetObjName = "TargetObj";

  Ref<SceneObject> gameObj() const override { return Owner(); }
  void Init(float minDistance, float maxAngle) override;
  void StartArTracking() override { Owner().SetActive(true); }
  void DestroyObj() override;

  void Inject(const Injector& inject) override;

 protected:
  ImageTargetObject() = default;

  /// Shows the content, when the own object is active.
  virtual void PlayContent() = 0;
  /// Hides the content, when the own object is active.
  virtual void StopContent() = 0;
  /// Between finding "TargetObj" and subscribing.
  virtual void SetUp() {}
  /// After unsubscribing, before the own object is destroyed.
  virtual void TearDown() {}

  void OnUpdate() override;

  Ref<IArStatusManager> _arStatusManager;
  float _minDistance = 0;
  float _maxAngle = 0;
  Ref<SceneObject> _canvasObj;

 private:
  void OnTargetFound();
  void OnTargetLost();
  void OnAppPause();
  void OnPreviewStarted() { StopContent(); }
  void OnTrackingStateChanged(ArTrackingState state, ArTrackingState previous);

  Ref<TargetObserver> _handler;
  Ref<HostLifeCycleEventSignalBus> _hostLifeCycleEventSignalBus;
  Ref<ICameraProvider> _cameraProvider;
  Ref<ImageTargetArService> _imageTargetArService;
  /// None in a storybook that takes no photos or videos.
  Ref<MediaPreviewService> _mediaPreviewService;
};

}  // namespace miravo
