#pragma once

#include "foundation/scene/SingletonBehaviour.h"

namespace miravo {

class Camera;
class Canvas;
class RawImage;

/// The scene object that holds the cameras and the capture canvas. One instance survives scene
/// loads; it normally lives in the project template. Every field is set on its object by the
/// scene's author, as a reference to an object of the same template:
///
///     "CameraRigInstance": {
///       "UICamera": "UICamera",              // renders the boot, toast and loading canvases
///       "ARCamera": "ARCamera",              // the AR camera; draws the tracked scene
///       "CaptureCamera": "CaptureCamera",    // renders the capture canvas into photos and videos
///       "CaptureCanvas": "CaptureCanvas",    // what captures show, with the watermark
///       "arComposition": "ARComposition",    // the AR view on the visitor's screen
///       "capTureComposition": "CaptureCanvas/ARComposition"  // the AR view in captures
///     }
class CameraRigInstance : public SingletonBehaviourNoDestroy<CameraRigInstance> {
 public:
  Ref<Camera> UICamera;
  Ref<Camera> ARCamera;
  Ref<Camera> CaptureCamera;
  Ref<Canvas> CaptureCanvas;
  /// Raw images that show the AR camera's texture, once capture draws it into one.
  Ref<RawImage> arComposition;
  Ref<RawImage> capTureComposition;

  void Fields(FieldList& fields) override;
};

}  // namespace miravo
