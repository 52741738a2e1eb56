#pragma once

#include "platform/core/base/IntrusiveList.h"
#include "platform/scene/Component.h"

namespace miravo {

/// A component that moves others, in scaled time, at `Stage::Animation`.
class MotionPlayer : public Component, public ListLink {
 protected:
  void OnEnable() override;
  void OnDisable() override;

  /// Moves on by `seconds`, which may be none, and poses the objects.
  virtual void Advance(float seconds) = 0;

  /// Makes sure of an `Advance` before this frame is drawn, even if the stage has passed. Enabling
  /// asks for one too, so no object is ever drawn without its first pose.
  void RequestPose() { _isPoseDue = true; }

 private:
  friend class MotionPlayers;

  bool _isPoseDue = false;
};

}  // namespace miravo
