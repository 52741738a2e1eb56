#pragma once

#include <vector>

#include "platform/core/loop/FrameLoop.h"
#include "platform/scene/Component.h"

namespace miravo {

/// Calls the per-frame hooks of the running components, in the order they were enabled, and
/// carries out destructions at the end of the frame. Private to the scene.
class ComponentScheduler : public Object {
 public:
  ComponentScheduler();

  void Add(Component& component);
  void Remove(Component& component);

  void DestroyLater(Component& component) { _doomedComponents.emplace_back(component); }
  void DestroyLater(SceneObject& object);
  /// Carries out the destructions that were asked for. Not while per-frame hooks are being called.
  void CleanUp();

  /// Both reach the components of all active objects below `root`, disabled ones too.
  static void NotifyPause(SceneObject& root, bool isPaused);
  static void NotifyQuit(SceneObject& root);

 private:
  void StartNew();
  void Run(void (Component::*hook)());

  /// A removed component leaves a gap until the frame ends, so that hooks may change the list.
  std::vector<Component*> _running;
  bool _hasGaps = false;
  /// All components before this position have started.
  size_t _startedCount = 0;

  std::vector<Ref<Component>> _doomedComponents;
  std::vector<Ref<SceneObject>> _doomedObjects;
};

}  // namespace miravo
