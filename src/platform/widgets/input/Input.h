#pragma once

#include <bitset>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/loop/AppWide.h"
#include "platform/core/tasks/Event.h"
#include "platform/widgets/input/Key.h"
#include "platform/widgets/input/Raycaster.h"

namespace miravo {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger that is on the screen in this frame, or left it in this frame.
struct Finger {
  int id = 0;
  /// The last thing it did, except that a move does not hide `Began`.
  TouchPhase phase = TouchPhase::Began;
  /// Also true for a finger that came and went within the frame.
  bool cameDown = true;
  /// In screen pixels with y up, and how far it moved in this frame.
  Vec2 position;
  Vec2 delta;
  bool startedOnWidget = false;

  bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

/// Fingers and keys: `AppWide<Input>()`. A mouse is finger 0.
///
/// The host reports events between frames. They are applied in their order at `Stage::Input`, where
/// they reach the pointer handlers; from then on the frame's code can ask about them. Pausing the
/// application cancels every touch and lifts every key.
class Input : public Object {
 public:
  Input();

  /// In screen pixels with y up. Anything but `Began` is ignored for a finger that is not down.
  void Touch(int finger, TouchPhase phase, Vec2 position);
  /// Report a key again each time it repeats.
  void KeyDown(Key key) { _queue.emplace_back(KeyEvent{key, true}); }
  void KeyUp(Key key) { _queue.emplace_back(KeyEvent{key, false}); }
  void TypeText(std::string utf8) { _queue.emplace_back(std::move(utf8)); }

  /// In the order they came down.
  std::span<const Finger> Touches() const { return _fingers; }
  int TouchCount() const { return static_cast<int>(_fingers.size()); }
  /// Whether any finger did in this frame.
  bool FingerCameDown() const;
  bool FingerWentUp() const;
  /// Where a finger was last seen.
  Vec2 PointerPosition() const { return _pointerPosition; }

  bool IsKeyHeld(Key key) const { return _held[static_cast<size_t>(key)]; }
  /// In this frame, not counting repeats.
  bool KeyWentDown(Key key) const { return _wentDown[static_cast<size_t>(key)]; }
  /// Released in this frame; a key that a pause lifts was not released.
  bool KeyWentUp(Key key) const { return _wentUp[static_cast<size_t>(key)]; }

  /// Every finger that comes down, whatever it hits, after the handlers there.
  Event<const PointerEvent&> OnFingerDown;
  /// With repeats, and in order with the typed text.
  Event<Key> OnKeyDown;
  Event<const std::string&> OnText;

  /// What a finger at this point of the screen would land on now; empty for nothing.
  Ref<SceneObject> HitTest(Vec2 screenPoint) const;

 private:
  struct TouchEvent {
    int finger;
    TouchPhase phase;
    Vec2 position;
  };
  struct KeyEvent {
    Key key;
    bool isDown;
  };
  struct Interruption {};

  void ApplyQueue();
  void Apply(const TouchEvent& event);
  void Apply(const KeyEvent& event);
  void Apply(const std::string& text) { OnText.RaiseAndLogErrors(text); }
  void Apply(Interruption);
  void End(Finger& finger, TouchPhase phase);

  std::vector<std::variant<TouchEvent, KeyEvent, std::string, Interruption>> _queue;
  std::vector<Finger> _fingers;
  Vec2 _pointerPosition;
  std::bitset<128> _held;
  std::bitset<128> _wentDown;
  std::bitset<128> _wentUp;
};

}  // namespace miravo
