#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/tasks/Event.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

/// Collects the methods of one component that files can name:
///
///     void Methods(MethodList& methods) override { methods("Close", this, &Panel::Close); }
///
/// A method takes nothing, or one argument that JSON can spell. It may be a routine.
class MethodList {
 public:
  struct Method {
    std::string_view name;
    /// Reads the argument, which may throw, and gives the call to make.
    std::function<Callback<void()>(const JsonReader& argument)> bind;
  };

  template <class Owner, class Base, class Result>
  void operator()(std::string_view name, Owner* owner, Result (Base::*method)()) {
    _methods.push_back({name, [=](const JsonReader&) { return Callback<void()>(owner, method); }});
  }

  template <class Owner, class Base, class Result, class Argument>
  void operator()(std::string_view name, Owner* owner, Result (Base::*method)(Argument)) {
    _methods.push_back({name, [=](const JsonReader& json) {
                          const auto argument = ReadJson<std::remove_cvref_t<Argument>>(json);
                          return Callback<void()>(owner,
                                                  [=] { return (owner->*method)(argument); });
                        }});
  }

  static std::optional<Method> Find(Component& component, std::string_view name);

 private:
  std::vector<Method> _methods;
};

/// A call that a file describes: `{"target": "../Panel", "method": "Close", "argument": 1}`. The
/// target defaults to the own object, and is its first component that has the method.
struct WiredCall {
  Ref<Component> target;
  std::string method;
  JsonTree argument;

  /// Does nothing once the target is destroyed. Without an argument of its own it passes `value`.
  void Invoke(const JsonTree& value = {}) const;
};

MIRAVO_DECLARE_CODEC(WiredCall);

/// An event that is also a field: a list of wired calls, which come before the handlers that code
/// adds and which `Clear` leaves alone. A clone has the calls and not the handlers.
template <class... Args>
class WiredEvent : private Event<Args...> {
  using Base = Event<Args...>;

 public:
  using Base::Add;
  using Base::Clear;
  using Base::Handlers;
  using Base::Remove;
  using Base::RemoveAll;

  void Raise(Args... args) const {
    const Base handlers = *this;
    for (const WiredCall& call : std::vector(_calls)) call.Invoke(ValueOf(args...));
    handlers.Raise(args...);
  }

 private:
  friend struct Codec<WiredEvent>;

  static JsonTree ValueOf(const auto&...) { return {}; }

  template <class Value>
    requires std::is_arithmetic_v<Value> || std::same_as<Value, std::string>
  static JsonTree ValueOf(const Value& value) {
    return ToJsonTree(value);
  }

  std::vector<WiredCall> _calls;
};

template <class... Args>
struct Codec<WiredEvent<Args...>> {
  static void Read(const JsonReader& json, WiredEvent<Args...>& event) {
    ReadJson(json, event._calls);
  }
  static void Write(JsonWriter json, const WiredEvent<Args...>& event) {
    WriteJson(json, event._calls);
  }
};

}  // namespace miravo
