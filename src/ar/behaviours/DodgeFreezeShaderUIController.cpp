/*
 * Projects a scene target through the main camera to the screen, then back into this object's
 * rectangle, and writes the result to the material overrides on each update. Waking resolves the
 * components and property ids that the updates use, so the fields must be filled by then.
 */
#include "ar/behaviours/DodgeFreezeShaderUIController.h"

#include <algorithm>

#include "platform/render/drawing/Camera.h"
#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/canvas/GraphicRaycaster.h"
#include "platform/widgets/canvas/ScreenSpace.h"
#include "platform/widgets/layout/RectTransform.h"
#include "ui/controls/GraphicMaterialProxy.h"

namespace miravo {
namespace {

/// Where `value` lies between `low` and `high`, held to [0, 1]; 0 when they are the same.
float Share(float value, float low, float high) {
  // With bounds -50 and 150, a value of 0 gives 50 / 200 = 0.25; equal bounds would divide by
  // zero.
  return low == high ? 0 : std::clamp((value - low) / (high - low), 0.0F, 1.0F);
}

}  // namespace

void DodgeFreezeShaderUIController::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("overrides", _overrides);
  fields("target", _target);
  fields("offsetPropertyName", _offsetPropertyName);
  fields("aspectRatioPropertyName", _aspectRatioPropertyName);
}

// An assigned proxy wins over the one on this object. Property names changed after this have no
// effect, as only the ids made here are used.
void DodgeFreezeShaderUIController::OnWake() {
  if (!_overrides) _overrides = Owner().GetComponent<GraphicMaterialProxy>();
  _raycaster = Owner().GetComponentInParent<GraphicRaycaster>();
  _canvas = Owner().GetComponentInParent<Canvas>();
  _offsetPropertyId = PropertyId(_offsetPropertyName);
  _aspectRatioPropertyId = PropertyId(_aspectRatioPropertyName);
}

Ref<Camera> DodgeFreezeShaderUIController::EventCamera() const {
  if (_canvas && _canvas->Root().renderMode == RenderMode::Camera) {
    return _canvas->Root().worldCamera;
  }
  return _raycaster ? _raycaster->EventCamera() : nullptr;
}

void DodgeFreezeShaderUIController::OnUpdate() {
  const Ref<RectTransform> rect = Owner().GetComponent<RectTransform>();
  const Ref<Camera> main = Camera::Main();
  if (!_target || !_overrides || !rect || !main) return;
  const Vec3 screen = main->WorldToScreenPoint(_target->Position());
  const auto local = ScreenToLocal(*rect, Vec2(screen), EventCamera());
  // Without a local point the material keeps its last offset.
  if (!local) return;
  const Rect& area = rect->GetRect();
  _offset = {Share(local->x, area.Min().x, area.Max().x),
             Share(local->y, area.Min().y, area.Max().y)};
  _overrides->SetOverride(_offsetPropertyId, _offset);
  // A 200 by 100 rectangle gives 2; zero height gives 0, not a division by zero.
  _overrides->SetOverride(_aspectRatioPropertyId, area.height == 0 ? 0 : area.width / area.height);
}

}  // namespace miravo
