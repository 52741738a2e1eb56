/*
 * Keeps a position, yaw and pitch, and writes them to the eye's transform. Mouse movement, held
 * keys and `Stand` all change these fields and then go through `Place`, which wraps the yaw and
 * clamps the position first.
 */
#include "player/camera/ParkWalker.h"

#include "platform/core/loop/Clock.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/widgets/input/Input.h"
#include "player/display/WindowEvents.h"

namespace miravo {

ParkWalker::ParkWalker(Ref<SceneObject> eye, float reach) : _eye(std::move(eye)), _reach(reach) {
  AppWide<FrameLoop>().On(Stage::Update).Add(this, &ParkWalker::Update);
  Place();
}

void ParkWalker::Stand(Vec3 eye, float yaw, float pitch) {
  _position = eye;
  _yaw = yaw;
  _pitch = pitch;
  Place();
}

void ParkWalker::Look(Vec2 pixels) {
  constexpr float kDegreesPerPixel = 0.25f;
  _yaw += pixels.x * kDegreesPerPixel;
  // Pitch grows downwards while the mouse's y grows upwards, hence the minus: 40 pixels up take 10
  // degrees off. `Stand` sets its pitch without this limit.
  _pitch = std::clamp(_pitch - pixels.y * kDegreesPerPixel, -80.0f, 80.0f);
  Place();
}

void ParkWalker::Update() {
  if (const Vec2 moved = AppWide<MouseLook>().Take(); moved != Vec2(0)) Look(moved);
  const Input& input = AppWide<Input>();
  const float seconds = AppWide<Clock>().UnscaledDeltaTime();
  const auto held = [&](Key one, Key other) {
    return input.IsKeyHeld(one) || input.IsKeyHeld(other);
  };
  const float ahead =
      (held(Key::W, Key::Up) ? 1.0f : 0.0f) - (held(Key::S, Key::Down) ? 1.0f : 0.0f);
  const float turn =
      (input.IsKeyHeld(Key::Right) ? 1.0f : 0.0f) - (input.IsKeyHeld(Key::Left) ? 1.0f : 0.0f);
  if (ahead == 0 && turn == 0) return;
  _yaw += turn * kTurningSpeed * seconds;
  const float yaw = glm::radians(_yaw);
  // The turn comes first, so the step follows the new heading. At a yaw of 90, walking ahead moves
  // along +x.
  _position += Vec3(std::sin(yaw), 0, std::cos(yaw)) * ahead * kWalkingSpeed * seconds;
  Place();
}

void ParkWalker::Place() {
  // Wraps to between -180 and 180, so 270 becomes -90.
  _yaw = std::remainder(_yaw, 360.0f);
  _position.x = std::clamp(_position.x, -_reach, _reach);
  _position.z = std::clamp(_position.z, -_reach, _reach);
  if (!_eye) return;
  _eye->GetTransform().SetPosition(_position);
  _eye->GetTransform().SetRotation(FromEuler({_pitch, _yaw, 0}));
}

}  // namespace miravo
