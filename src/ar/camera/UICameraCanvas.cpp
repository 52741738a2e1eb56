/*
 * On each enable, looks up the rig afresh, gives its UI camera to the canvas beside this component
 * and refits that canvas once mode and camera are set.
 */
#include "ar/camera/UICameraCanvas.h"

#include "ar/camera/CameraRigInstance.h"
#include "platform/scene/SceneObject.h"
#include "platform/widgets/canvas/Canvas.h"

namespace miravo {

void UICameraCanvas::OnEnable() {
  const Ref<Canvas> canvas = Owner().GetComponent<Canvas>();
  const auto rig = CameraRigInstance::hasInstance() ? CameraRigInstance::instance() : nullptr;
  if (!canvas || !rig || !rig->UICamera) return;
  canvas->renderMode = RenderMode::Camera;
  canvas->worldCamera = rig->UICamera;
  canvas->Fit();
}

}  // namespace miravo
