/*
 * Shows and hides the canvas object with the tracking state and fires the matching animator
 * trigger; without an animator the content just appears and disappears.
 */
#include "ar/imagetarget/ImageTargetObjectAnimatorInFrame.h"

#include "platform/motion/animator/Animator.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

void ImageTargetObjectAnimatorInFrame::StopArTracking() {
  // Hidden separately, because StartArTracking activates only the root and would otherwise show
  // the content before its image is found.
  _canvasObj->SetActive(false);
  Owner().SetActive(false);
}

void ImageTargetObjectAnimatorInFrame::Fields(FieldList& fields) {
  ImageTargetObject::Fields(fields);
  fields("_animator", _animator);
}

void ImageTargetObjectAnimatorInFrame::PlayContent() {
  if (!Owner().IsActiveInHierarchy()) return;
  _canvasObj->SetActive(true);
  if (_animator) _animator->SetTrigger(PlayTrigger);
}

void ImageTargetObjectAnimatorInFrame::StopContent() {
  if (!Owner().IsActiveInHierarchy()) return;
  _canvasObj->SetActive(false);
  if (_animator) _animator->SetTrigger(StopTrigger);
}

}  // namespace miravo
