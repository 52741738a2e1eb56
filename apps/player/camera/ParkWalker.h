#pragma once

#include "platform/scene/SceneObject.h"

namespace miravo {

/// The visitor who holds the phone in the park. W and S, or the up and down arrows, walk forward
/// and back; the left and right arrows turn; the mouse looks round with its right button held
/// (`MouseLook`). The other letters are left to the module. The person stays inside the plaza.
class ParkWalker : public Object {
 public:
  static constexpr float kWalkingSpeed = 1.4f;
  static constexpr float kTurningSpeed = 90;

  /// Moves `eye`, and keeps it at most `reach` metres from the plaza's centre along each axis.
  ParkWalker(Ref<SceneObject> eye, float reach);

  /// In metres and degrees: a yaw of 0 looks along +z, and a positive pitch looks down.
  void Stand(Vec3 eye, float yaw, float pitch);
  /// Turns by the mouse's movement, in pixels to the right and up.
  void Look(Vec2 pixels);

  Vec3 Eye() const { return _position; }
  float Yaw() const { return _yaw; }
  float Pitch() const { return _pitch; }

 private:
  void Update();
  void Place();

  Ref<SceneObject> _eye;
  float _reach;
  Vec3 _position{0, 1.6f, 0};
  float _yaw = 0;
  float _pitch = 0;
};

}  // namespace miravo
