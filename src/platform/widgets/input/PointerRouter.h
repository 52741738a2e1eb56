#pragma once

#include <vector>

#include "platform/core/loop/AppWide.h"
#include "platform/widgets/input/Raycaster.h"

namespace miravo {

/// Turns what fingers do into presses, clicks and drags. `Input` drives it.
class PointerRouter {
 public:
  void Add(Raycaster& raycaster) { _raycasters.push_back(&raycaster); }
  void Remove(Raycaster& raycaster) { std::erase(_raycasters, &raycaster); }
  std::optional<PointerHit> HitTest(Vec2 screenPoint) const;

  /// Gives the event that the handlers got.
  PointerEvent Press(int finger, Vec2 position, const PointerHit& hit);
  void Move(int finger, Vec2 position);
  void Release(int finger, bool isCanceled);

 private:
  struct Pointer {
    PointerEvent event;
    Ref<SceneObject> pressTarget;
    Ref<SceneObject> dragTarget;
    bool hasDragged = false;
  };

  void TryToBeginDrag(Pointer& pointer);

  std::vector<Raycaster*> _raycasters;
  std::map<int, Pointer> _pointers;
};

}  // namespace miravo
