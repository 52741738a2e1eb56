#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/core/loop/Waits.h"
#include "platform/inject/Service.h"

namespace miravo {

/// A state that rises at once, and falls only when the lower value has been the latest request for
/// a whole delay of scaled seconds.
template <class T>
class AsymmetricDebouncer : public Object, public IDisposable {
 public:
  /// Negative, zero or positive as the first state is below, equal to or above the second.
  using Comparer = std::function<int(const T&, const T&)>;

  /// Without a comparer, states are ordered by `<`.
  AsymmetricDebouncer(float delay, Callback<void(T)> callback, T initialState = T(),
                      Comparer comparer = nullptr)
      : _comparer(comparer ? std::move(comparer) : DefaultComparer()),
        _delay(delay),
        _state(initialState),
        _debouncedState(std::move(initialState)) {
    UpdateCallback.Add(std::move(callback));
  }

  explicit AsymmetricDebouncer(float delay, T initialState = T())
      : AsymmetricDebouncer(delay, Callback<void(T)>(), std::move(initialState)) {}

  /// Raised with each state that is applied and differs from the one before.
  Event<T> UpdateCallback;

  const T& State() const { return _state; }
  /// Replaces the pending request. Repeating that request does not restart its delay.
  void SetState(T newState) { SetStateAsync(std::move(newState)).Forget(); }

  float Delay() const { return _delay; }
  /// Holds for later requests. With 0 or less, every request is applied at once.
  void SetDelay(float delay) { _delay = delay; }

  /// Cancels the pending request. The debouncer stays usable.
  void Dispose() override {
    if (const auto pending = std::exchange(_cts, std::nullopt)) pending->Cancel();
  }

 private:
  static Comparer DefaultComparer() {
    if constexpr (std::totally_ordered<T>) {
      return [](const T& a, const T& b) { return (b < a) - (a < b); };
    } else {
      throw ArgumentError(TypeName<T>() + " has no order of its own: give a comparer.");
    }
  }

  Task<> SetStateAsync(T newState) {
    if (_cts && _comparer(newState, _debouncedState) == 0) co_return;
    Dispose();
    _debouncedState = newState;

    if (_delay > 0 && _comparer(newState, _state) <= 0) {
      co_await miravo::Delay(Seconds(_delay), _cts.emplace().Token());
      _cts.reset();
    }
    SetStateCore(std::move(newState));
  }

  void SetStateCore(T newState) {
    if (_comparer(_state, newState) == 0) return;
    _state = std::move(newState);
    UpdateCallback.Raise(_state);
  }

  Comparer _comparer;
  float _delay;
  T _state;
  T _debouncedState;
  /// Set while a request waits out the delay.
  std::optional<CancellationSource> _cts;
};

}  // namespace miravo
