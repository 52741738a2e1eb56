#pragma once

#include <array>
#include <bit>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/core/tasks/Callback.h"
#include "platform/motion/curves/Ease.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

/// In scaled seconds.
struct TweenTiming {
  float duration = 0;
  Ease ease = Ease::OutQuad;
  float delay = 0;
};

/// A handle on a value's way to another. Letting go of it stops nothing.
///
///     Tween::Scale(icon, Vec3(1), {0.3f, Ease::OutBack}).OnComplete(this, &Icon::ShowRing);
///     co_await Tween::To(*sheet, &Sheet::Height, &Sheet::SetHeight, 200, {0.5f});
///
/// A tween starts from the value that its target has when its delay is over. It then takes over
/// from earlier ones with the same target and setter: they write no more, but complete in their own
/// time. It runs whether its target is active or not, and is killed when that is destroyed.
class Tween {
 public:
  /// A handle on nothing, which has completed.
  Tween() = default;

  template <IsA<Object> Target, class Getter, class Setter,
            class Value = std::remove_cvref_t<std::invoke_result_t<Getter, Target&>>>
    requires std::is_member_function_pointer_v<Setter>
  static Tween To(Target& target, Getter get, Setter set, std::type_identity_t<Value> to,
                  TweenTiming timing) {
    auto write = [&target, get, set, to, from = std::optional<Value>()](float share) mutable {
      if (!from) from = std::invoke(get, target);
      std::invoke(set, target, Mix(*from, to, share));
    };
    return {target, std::bit_cast<SetterId>(set), std::move(write), timing};
  }

  static Tween Scale(Transform& target, Vec3 to, TweenTiming timing);
  /// To local Euler angles, the shortest way round.
  static Tween Rotate(Transform& target, Vec3 to, TweenTiming timing);

  /// Kills the tweens of a target, or of all components of a scene object.
  static void KillAll(const Object& target);

  /// Calls a method of `owner`, or a lambda, once the end value is written. Not if it is killed.
  template <class Owner, class Function>
  Tween OnComplete(Owner* owner, Function function) const {
    SetOnComplete({owner, std::move(function)});
    return *this;
  }

  bool IsRunning() const { return !Completion().IsDone(); }
  /// Leaves the value where it is.
  void Kill() const;

  /// Is cancelled if the tween is killed.
  Task<> Completion() const;
  auto operator co_await() const { return Completion().operator co_await(); }

 private:
  friend class Tweens;
  struct State;
  using SetterId = std::array<std::byte, sizeof(void (Object::*)())>;

  Tween(const Object& target, SetterId setter, std::function<void(float)> write,
        TweenTiming timing);
  void SetOnComplete(Callback<void()> callback) const;

  std::shared_ptr<State> _state;
};

}  // namespace miravo
