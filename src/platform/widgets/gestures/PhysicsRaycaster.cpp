#include "platform/widgets/gestures/PhysicsRaycaster.h"

#include "platform/render/drawing/Camera.h"
#include "platform/scene/physics/Physics.h"
#include "platform/widgets/Widget.h"

namespace miravo {

std::optional<PointerHit> PhysicsRaycaster::Raycast(Vec2 screenPoint) {
  Camera* const camera = FindRunning<Camera>(Owner());
  if (!camera) return std::nullopt;
  const auto hit = AppWide<Physics>().Raycast(camera->ScreenPointToRay(screenPoint));
  if (!hit || !camera->cullingMask.Has(hit->collider->Owner().Layer())) return std::nullopt;
  const float ahead = camera->WorldToViewportPoint(hit->point).z;
  return PointerHit{
      hit->collider->Owner(), camera, {.cameraDepth = camera->depth, .nearness = -ahead}};
}

}  // namespace miravo
