#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/lifetime/Ref.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

template <class Signature>
class Callback;

/// A function with an owner: a method of it, or a lambda that may capture it. It does not keep the
/// owner, and is empty once the owner is gone.
///
/// The function may leave out all the arguments. Where no result is wanted it may be a routine,
/// which is then started and not awaited.
template <class Result, class... Args>
class Callback<Result(Args...)> {
 public:
  Callback() = default;

  template <IsA<Object> Owner, class Function>
  Callback(Owner* owner, Function function) : _owner(Ref<const Object>(owner)) {
    if constexpr (std::is_member_function_pointer_v<Function>) {
      _method = std::bit_cast<MethodId>(function);
      _function = Adapt(std::bind_front(function, owner));
    } else {
      _function = Adapt(std::move(function));
    }
  }

  explicit operator bool() const { return static_cast<bool>(_owner); }

  /// Does nothing when empty, and then gives a default result.
  Result operator()(Args... args) const {
    // The call may well replace this callback.
    if (const auto function = _owner ? _function : nullptr) return (*function)(args...);
    if constexpr (std::is_void_v<Result> || std::is_default_constructible_v<Result>) {
      return Result();
    } else {
      throw EmptyReferenceError("The callback's owner is gone.");
    }
  }

  bool IsOwnedBy(const Object* owner) const { return _owner.Get() == owner; }

  template <class Method>
  bool Calls(const Object* owner, Method method) const {
    return IsOwnedBy(owner) && _method == std::bit_cast<MethodId>(method);
  }

 private:
  using MethodId = std::array<std::byte, sizeof(void (Object::*)())>;
  using Stored = std::function<Result(Args...)>;

  template <class Function>
  static std::shared_ptr<const Stored> Adapt(Function function) {
    return std::make_shared<Stored>([function = std::move(function)](Args... args) mutable {
      const auto call = [&] {
        if constexpr (std::is_invocable_v<Function&, Args&...>) {
          return function(args...);
        } else {
          return function();
        }
      };
      if constexpr (!std::is_void_v<Result>) {
        return call();
      } else if constexpr (kIsTask<decltype(call())>) {
        call().Forget();
      } else {
        call();
      }
    });
  }

  WeakRef<const Object> _owner;
  MethodId _method{};
  std::shared_ptr<const Stored> _function;
};

}  // namespace miravo
