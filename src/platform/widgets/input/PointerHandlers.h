#pragma once

#include "platform/scene/SceneObject.h"

namespace miravo {

class Camera;

/// One finger at one moment, in screen pixels with y up.
struct PointerEvent {
  int finger = 0;
  Vec2 position;
  /// Since the last event of this finger.
  Vec2 delta;
  /// Where the finger came down, what was on top there, and the camera that shows it: none for an
  /// overlay canvas.
  Vec2 pressPosition;
  Ref<SceneObject> pressed;
  Ref<Camera> camera;
  /// The press or the drag ends without the finger being lifted.
  bool isCanceled = false;
};

// An event goes to the object that was hit or the nearest above it that has a running handler, and
// there to every such component in order. A handler may disable or destroy anything. What it throws
// is logged.

class IPressHandler {
 public:
  virtual ~IPressHandler() = default;

  /// False passes presses on to the objects above.
  virtual bool TakesPresses() const { return true; }

  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  /// Follows every down: when the finger lifts, wherever that is, or, canceled, as soon as another
  /// object begins to drag.
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  /// After the up, if the finger dragged nothing and is still on the object.
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
};

/// How much a handler wants a drag. The keenest gets it, and of equals the nearest.
enum class DragClaim { None, IfUnwanted, Wanted };

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;

  /// `way` is what the finger has travelled on the screen.
  virtual DragClaim ClaimDrag(Vec2 /*way*/) const { return DragClaim::Wanted; }
  /// If so, and it took the press too, its drag begins with the finger's first move.
  virtual bool DragsAtOnce() const { return false; }

  /// A finger came down on the object or below it. Every handler on the way up is told.
  virtual void OnDragPossible(const PointerEvent& /*event*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

}  // namespace miravo
