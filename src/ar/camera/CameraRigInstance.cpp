/*
 * Binds the rig's references to the names used in the template; the rest comes from the singleton
 * base.
 */
#include "ar/camera/CameraRigInstance.h"

#include "platform/render/drawing/Camera.h"
#include "platform/scene/templates/References.h"
#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/graphics/RawImage.h"

namespace miravo {

void CameraRigInstance::Fields(FieldList& fields) {
  SingletonBehaviourNoDestroy::Fields(fields);
  fields("UICamera", UICamera);
  fields("ARCamera", ARCamera);
  fields("CaptureCamera", CaptureCamera);
  fields("CaptureCanvas", CaptureCanvas);
  fields("arComposition", arComposition);
  // The key must match the template's spelling exactly, capital T included.
  fields("capTureComposition", capTureComposition);
}

}  // namespace miravo
