/*
 * Finds the frontmost widget under a finger among those on and below the raycaster's object. It
 * collects a fresh list for every canvas with the same root, takes the topmost hit of each, and
 * keeps the one whose order is greatest.
 */
#include "platform/widgets/canvas/GraphicRaycaster.h"

#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/canvas/CanvasSystem.h"
#include "platform/widgets/canvas/ScreenSpace.h"

namespace miravo {
namespace {

bool IsHit(const DrawList& list, const DrawList::Item& item, Vec2 screenPoint,
           const Ref<Camera>& camera) {
  if (!item.blocksRaycasts || item.role == DrawList::Role::EndMask) return false;
  const auto pointOn = [&](const Widget& widget) {
    return ScreenToLocal(widget.GetRectTransform(), screenPoint, camera);
  };
  const auto point = pointOn(*item.widget);
  if (!point || !item.widget->CatchesTouchAt(*point)) return false;

  // Goes outwards from the innermost mask; the point must lie in every one, and is worked out anew
  // in the space of each.
  for (int at = item.clip; at != DrawList::kNoClip; at = list.ClipAt(at).outer) {
    const DrawList::Clip& clip = list.ClipAt(at);
    const auto inClip = pointOn(*clip.widget);
    if (!inClip || !(clip.shape ? clip.shape->Covers(*inClip) : clip.rect.Contains(*inClip))) {
      return false;
    }
  }
  return true;
}

/// `sequence` tells apart the canvases and their items.
PointerHit::Order OrderOf(const Canvas& canvas, const Ref<Camera>& camera, int64_t sequence) {
  const DrawPlace place = canvas.Place();
  // Nearness is the negated distance from the camera, so 3 away gives -3, which beats -5.
  return {.isOverlay = place.isOverlay,
          .cameraDepth = camera ? camera->depth : 0,
          .sortingOrder = place.sortingOrder,
          .nearness = camera ? -camera->WorldToViewportPoint(place.center).z : 0,
          .sequence = sequence};
}

}  // namespace

Ref<Camera> GraphicRaycaster::EventCamera() const {
  const auto canvas = Owner().GetComponentInParent<Canvas>();
  return canvas ? canvas->EventCamera() : nullptr;
}

std::optional<PointerHit> GraphicRaycaster::Raycast(Vec2 screenPoint) {
  const auto own = Owner().GetComponentInParent<Canvas>();
  const auto camera = EventCamera();
  // A canvas that is no overlay is seen through a camera, so without a running one there is
  // nothing to hit.
  if (!own || (!own->IsOverlay() && (!camera || !camera->IsActiveAndEnabled()))) {
    return std::nullopt;
  }

  std::optional<PointerHit> top;
  DrawList list;
  int64_t sequence = 0;
  for (const auto& canvas : AppWide<CanvasSystem>().Canvases()) {
    // Each canvas gets its own range of numbers, so an item of a later canvas exceeds all those of
    // an earlier one. Skipped canvases count too, which gives a canvas the same range whichever
    // raycaster asks.
    sequence += int64_t{1} << 32;
    if (&canvas->Root() != &own->Root()) continue;
    list.Collect(*canvas);
    // Later items are drawn over earlier ones, so going backwards makes the first hit the topmost.
    for (int index = std::ssize(list.Items()) - 1; index >= 0; --index) {
      const DrawList::Item& item = list.Items()[index];
      SceneObject& object = item.widget->Owner();
      if (!object.IsBelow(Owner()) || !IsHit(list, item, screenPoint, camera)) continue;
      const PointerHit::Order order = OrderOf(*canvas, camera, sequence + index);
      if (!top || order > top->order) top = PointerHit{object, camera, order};
      break;
    }
  }
  return top;
}

}  // namespace miravo
