/*
 * Carries each finger from `Press` through `Move` to `Release`, with an entry in `_pointers` that
 * remembers who got the press and who drags. A drag is sought on each move until one begins, and
 * it may then take the finger away from the press target. The drag target stays the same until the
 * release, even when the finger leaves it. A click needs a press that never became a drag and a
 * release over the same target. `Move` and `Release` need an earlier `Press` of that finger.
 */
#include "platform/widgets/input/PointerRouter.h"

#include "platform/render/Screen.h"
#include "platform/widgets/Widget.h"

namespace miravo {
namespace {

/// How far a finger may wander and still tap: about a millimetre and a half on a phone.
float DragThreshold() {
  constexpr float kShareOfScreen = 0.02f;
  constexpr float kLeastPixels = 6;
  const Vec2 screen = AppWide<Screen>().Size();
  // On a screen of 1080 by 2400 this is 21.6 pixels; with a short side under 300 pixels it is 6.
  return std::max(kLeastPixels, std::min(screen.x, screen.y) * kShareOfScreen);
}

template <class Handler>
void Send(const Ref<SceneObject>& target, void (Handler::*hook)(const PointerEvent&),
          const PointerEvent& event) {
  if (!target) return;
  ForEachRunning<Handler>(*target,
                          [&](Handler& handler) { LogFailureOf([&] { (handler.*hook)(event); }); });
}

/// The nearest object from `object` upwards with a handler that passes the test.
template <class Handler, class Test>
Ref<SceneObject> FindTarget(Ref<SceneObject> object, Test test) {
  for (; object; object = object->Parent()) {
    bool passes = false;
    ForEachRunning<Handler>(*object, [&](const Handler& handler) { passes |= test(handler); });
    if (passes) return object;
  }
  return nullptr;
}

Ref<SceneObject> FindPressTarget(const Ref<SceneObject>& hit) {
  return FindTarget<IPressHandler>(hit, std::mem_fn(&IPressHandler::TakesPresses));
}

Ref<SceneObject> FindDragTarget(const Ref<SceneObject>& hit, Vec2 way) {
  // Two full walks upwards, so that a distant `Wanted` beats a near `IfUnwanted`; within one walk
  // the nearest wins.
  for (const DragClaim claim : {DragClaim::Wanted, DragClaim::IfUnwanted}) {
    const auto claims = [&](const IDragHandler& handler) {
      return handler.ClaimDrag(way) == claim;
    };
    if (auto target = FindTarget<IDragHandler>(hit, claims)) return target;
  }
  return nullptr;
}

}  // namespace

std::optional<PointerHit> PointerRouter::HitTest(Vec2 screenPoint) const {
  std::optional<PointerHit> top;
  for (Raycaster* const raycaster : _raycasters) {
    auto hit = raycaster->Raycast(screenPoint);
    // Of equal orders, the raycaster that was added later wins.
    if (hit && (!top || hit->order >= top->order)) top = std::move(hit);
  }
  return top;
}

PointerEvent PointerRouter::Press(int finger, Vec2 position, const PointerHit& hit) {
  Pointer& pointer = _pointers[finger];
  pointer = {.event = {.finger = finger,
                       .position = position,
                       .pressPosition = position,
                       .pressed = hit.object,
                       .camera = hit.camera},
             .pressTarget = FindPressTarget(hit.object)};

  // `object` is tested again in the step, since a handler may have destroyed it.
  for (auto object = hit.object; object; object = object ? object->Parent() : nullptr) {
    Send(object, &IDragHandler::OnDragPossible, pointer.event);
  }
  Send(pointer.pressTarget, &IPressHandler::OnPointerDown, pointer.event);
  return pointer.event;
}

void PointerRouter::Move(int finger, Vec2 position) {
  Pointer& pointer = _pointers.at(finger);
  if (position == pointer.event.position) return;
  pointer.event.delta = position - std::exchange(pointer.event.position, position);
  if (!pointer.hasDragged) TryToBeginDrag(pointer);
  // Also reaches a drag that began just now, so the first `OnDrag` follows `OnBeginDrag` with the
  // same event. Without a target nothing is sent.
  Send(pointer.dragTarget, &IDragHandler::OnDrag, pointer.event);
}

void PointerRouter::Release(int finger, bool isCanceled) {
  // Taken out before any handler runs, so that a new press of this finger gets an entry of its
  // own.
  Pointer pointer = std::move(_pointers.extract(finger).mapped());
  pointer.event.isCanceled = isCanceled;

  // Asked first, since the up may well change what is under the finger.
  const bool mayClick = pointer.pressTarget && !isCanceled && !pointer.hasDragged;
  const auto hit = mayClick ? HitTest(pointer.event.position) : std::nullopt;
  // Compares the targets and not the hits: a press on a button's label and a release beside the
  // label, still on the button, make a click.
  const bool clicks = hit && FindPressTarget(hit->object) == pointer.pressTarget;

  Send(pointer.pressTarget, &IPressHandler::OnPointerUp, pointer.event);
  if (clicks) Send(pointer.pressTarget, &IPressHandler::OnPointerClick, pointer.event);
  Send(pointer.dragTarget, &IDragHandler::OnEndDrag, pointer.event);
}

void PointerRouter::TryToBeginDrag(Pointer& pointer) {
  const Vec2 way = pointer.event.position - pointer.event.pressPosition;
  const auto* const own =
      pointer.pressTarget ? FindRunning<IDragHandler>(*pointer.pressTarget) : nullptr;
  // Neither the distance nor `ClaimDrag` is asked here, so the first move is enough.
  if (own && own->DragsAtOnce()) {
    pointer.dragTarget = pointer.pressTarget;
  } else if (glm::length(way) >= DragThreshold()) {
    pointer.dragTarget = FindDragTarget(pointer.event.pressed, way);
  }
  if (!pointer.dragTarget) return;

  pointer.hasDragged = true;
  // Clearing the press target keeps `Release` from sending it a second up. An object that takes
  // both press and drag keeps its press and gets the up when the finger lifts, but no click,
  // because `hasDragged` is set.
  if (pointer.pressTarget != pointer.dragTarget) {
    PointerEvent canceled = pointer.event;
    canceled.isCanceled = true;
    Send(std::exchange(pointer.pressTarget, nullptr), &IPressHandler::OnPointerUp, canceled);
  }
  Send(pointer.dragTarget, &IDragHandler::OnBeginDrag, pointer.event);
}

}  // namespace miravo
