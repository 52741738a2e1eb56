#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/base/Log.h"
#include "platform/core/tasks/Callback.h"
#include "platform/core/tasks/Combinators.h"

namespace miravo {

template <class Signature>
class Multicast;

/// A list of handlers, each with an owner.
///
/// Raising calls the handlers that were there when it began, in the order they were added, and
/// skips those whose owner is gone by their turn. A handler may add and remove handlers, raise the
/// event again, or destroy it. Raising a plain event allocates nothing.
template <class Result, class... Args>
class Multicast<Result(Args...)> {
 public:
  using Handler = Callback<Result(Args...)>;
  using Snapshot = std::shared_ptr<const std::vector<Handler>>;

  /// `function` is a method of the owner or a lambda. Added twice, it is called twice.
  template <class Owner, class Function>
  void Add(Owner* owner, Function function) {
    Add(Handler(owner, std::move(function)));
  }

  void Add(Handler handler) {
    Change([&](auto& handlers) { handlers.push_back(std::move(handler)); });
  }

  /// Takes away the last registration of this method, if there is one.
  template <class Method>
  void Remove(const Object* owner, Method method) {
    Change([&](auto& handlers) {
      const auto last = std::find_if(handlers.rbegin(), handlers.rend(),
                                     [&](const Handler& h) { return h.Calls(owner, method); });
      if (last != handlers.rend()) handlers.erase(std::prev(last.base()));
    });
  }

  void RemoveAll(const Object* owner) {
    Change([&](auto& handlers) {
      std::erase_if(handlers, [&](const Handler& h) { return h.IsOwnedBy(owner); });
    });
  }

  void Clear() { _handlers = nullptr; }

  bool HasHandlers() const {
    return _handlers && std::ranges::any_of(*_handlers, &Handler::operator bool);
  }

  /// The same list until the handlers change; none if there never were any.
  Snapshot Handlers() const { return _handlers; }

  /// A handler's error skips the handlers after it and reaches the caller.
  void Raise(Args... args) const
    requires std::is_void_v<Result>
  {
    ForEach([&](const Handler& handler) { handler(args...); });
  }

  /// A handler's error is logged, and the others are still called.
  void RaiseAndLogErrors(Args... args) const noexcept
    requires std::is_void_v<Result>
  {
    ForEach([&](const Handler& handler) { LogFailureOf([&] { handler(args...); }); });
  }

  /// Starts every handler and gives their `WhenAll`.
  auto Raise(Args... args) const
    requires kIsTask<Result>
  {
    std::vector<Result> started;
    ForEach([&](const Handler& handler) {
      started.push_back(StartTask([&] { return handler(args...); }));
    });
    return WhenAll(std::move(started));
  }

 private:
  template <class Visit>
  void ForEach(Visit visit) const {
    const Snapshot snapshot = _handlers;
    if (!snapshot) return;
    for (const Handler& handler : *snapshot) {
      if (handler) visit(handler);
    }
  }

  template <class Edit>
  void Change(Edit edit) {
    auto handlers = std::make_shared<std::vector<Handler>>();
    ForEach([&](const Handler& handler) { handlers->push_back(handler); });
    edit(*handlers);
    _handlers = std::move(handlers);
  }

  Snapshot _handlers;
};

template <class... Args>
using Event = Multicast<void(Args...)>;

template <class... Args>
using AsyncEvent = Multicast<Task<>(Args...)>;

}  // namespace miravo
