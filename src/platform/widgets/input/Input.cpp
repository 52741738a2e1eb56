/*
 * Queues what the host reports and replays it at `Stage::Input`, updating fingers and keys and
 * driving the `PointerRouter`. `ApplyQueue` first wipes what held for the last frame alone, then
 * hands each event to its `Apply`. Every finger that is lifted or canceled goes through `End`, so
 * that `_fingers` and the router agree on which are down.
 */
#include "platform/widgets/input/Input.h"

#include "platform/core/loop/FrameLoop.h"
#include "platform/widgets/input/PointerRouter.h"
#include "platform/widgets/layout/RectTransform.h"

namespace miravo {

Input::Input() {
  auto& loop = AppWide<FrameLoop>();
  loop.On(Stage::Input).Add(this, &Input::ApplyQueue);
  loop.OnPause.Add(this, [this](bool isPaused) {
    if (isPaused) _queue.emplace_back(Interruption());
  });
}

void Input::Touch(int finger, TouchPhase phase, Vec2 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
    throw ArgumentError("A touch needs a finite position.");
  }
  _queue.emplace_back(TouchEvent{finger, phase, position});
}

bool Input::FingerCameDown() const { return std::ranges::any_of(_fingers, &Finger::cameDown); }

bool Input::FingerWentUp() const { return !std::ranges::all_of(_fingers, &Finger::IsDown); }

Ref<SceneObject> Input::HitTest(Vec2 screenPoint) const {
  const auto hit = AppWide<PointerRouter>().HitTest(screenPoint);
  return hit ? hit->object : nullptr;
}

void Input::ApplyQueue() {
  _wentDown.reset();
  _wentUp.reset();
  // Lifted fingers stay listed for the rest of their frame, so that `FingerWentUp` can see them,
  // and go at the start of the next.
  std::erase_if(_fingers, [](const Finger& finger) { return !finger.IsDown(); });
  for (Finger& finger : _fingers) {
    finger.phase = TouchPhase::Stationary;
    finger.cameDown = false;
    finger.delta = {};
  }
  // The queue is emptied first: what a handler reports meanwhile waits for the next call and does
  // not disturb this loop.
  for (const auto& queued : std::exchange(_queue, {})) {
    std::visit([this](const auto& event) { Apply(event); }, queued);
  }
}

void Input::Apply(const TouchEvent& event) {
  auto& router = AppWide<PointerRouter>();
  // Only a finger that is down counts, as one with the same id may have been lifted earlier in
  // this frame and still be listed.
  const auto finger = std::ranges::find_if(
      _fingers, [&](const Finger& known) { return known.id == event.finger && known.IsDown(); });
  const bool isDown = finger != _fingers.end();
  if (isDown || event.phase == TouchPhase::Began) _pointerPosition = event.position;

  if (event.phase == TouchPhase::Began) {
    // A second `Began` without a lift ends the old touch first, so that its handlers get their up
    // before `Press` overwrites the router's entry.
    if (isDown) End(*finger, TouchPhase::Canceled);
    const PointerHit hit = router.HitTest(event.position).value_or(PointerHit());
    const bool isOnWidget = hit.object && hit.object->GetComponent<RectTransform>();
    // Listed before `Press`, so that the handlers already find it among `Touches()`.
    _fingers.push_back(
        {.id = event.finger, .position = event.position, .startedOnWidget = isOnWidget});
    return OnFingerDown.RaiseAndLogErrors(router.Press(event.finger, event.position, hit));
  }
  if (!isDown) return;
  if (event.phase == TouchPhase::Canceled) return End(*finger, event.phase);

  if (event.position != finger->position) {
    // Summed over the frame: moves from 10 to 14 and on to 11 give 4 - 3 = 1. An `Ended` at a new
    // place moves there first, then lifts.
    finger->delta += event.position - std::exchange(finger->position, event.position);
    if (!finger->cameDown) finger->phase = TouchPhase::Moved;
    router.Move(event.finger, event.position);
  }
  if (event.phase == TouchPhase::Ended) End(*finger, event.phase);
}

void Input::Apply(const KeyEvent& event) {
  const auto index = static_cast<size_t>(event.key);
  if (event.isDown && !_held.test(index)) _wentDown.set(index);
  if (!event.isDown && _held.test(index)) _wentUp.set(index);
  _held.set(index, event.isDown);
  if (event.isDown) OnKeyDown.RaiseAndLogErrors(event.key);
}

void Input::Apply(Interruption) {
  // A `KeyUp` that arrives later finds its key no longer held, and so does not count as a release.
  _held.reset();
  for (Finger& finger : _fingers) {
    if (finger.IsDown()) End(finger, TouchPhase::Canceled);
  }
}

void Input::End(Finger& finger, TouchPhase phase) {
  finger.phase = phase;
  AppWide<PointerRouter>().Release(finger.id, phase == TouchPhase::Canceled);
}

}  // namespace miravo
