#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json/Fields.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

/// The argument of every event action, set on a scene object or built in code. Each handler reads
/// the few fields that it needs; none reads the arrays.
struct EventActionParam {
  std::optional<std::string> String;
  int32_t Int = 0;
  float Float = 0;
  bool Bool = false;
  std::optional<std::vector<std::string>> StringArray;
  std::optional<std::vector<int32_t>> IntArray;
  std::optional<std::vector<float>> FloatArray;
  std::optional<std::vector<bool>> BoolArray;
  std::optional<std::string> Key;
  std::optional<std::string> Type;

  MIRAVO_FIELDS(String, Int, Float, Bool, StringArray, IntArray, FloatArray, BoolArray, Key, Type)
};

/// The names of the actions that the router knows. Names are compared exactly, letter case too.
namespace EventActionType {
/// `String` is a link key of the general settings' `UrlMapping`.
inline constexpr std::string_view OpenUrl = "OpenUrl";
/// `String` is the address itself.
inline constexpr std::string_view OpenUrlAbsolute = "OpenUrlAbsolute";
/// `Key` is the setting's key, `Type` the kind of value ("string", "int", "float", "bool").
inline constexpr std::string_view SavePlayerPrefs = "SavePlayerPrefs";
/// `Key` is a `PanelOperationType`, by name or number, and `String` the panel's name.
inline constexpr std::string_view Panel = "Panel";
}  // namespace EventActionType

/// Performs the one action that it names. A parameter that is missing, or lacks what the action
/// needs, is logged and refused: the task then completes without effect.
class IEventActionHandler {
 public:
  virtual ~IEventActionHandler() = default;

  /// Empty for a handler that serves no name.
  virtual std::string_view ActionType() const = 0;
  virtual Task<> Execute(std::optional<EventActionParam> param) = 0;
};

/// Runs configurable actions by name: the links of the terms texts, and what scene objects name
/// in their hooks. One per storybook scene. Main thread only.
class IEventActionRouter {
 public:
  virtual ~IEventActionRouter() = default;

  /// Completes when the action's handler does, and fails with it. An empty or unknown name is
  /// logged, and completes at once. Some actions start work that runs on after this completes,
  /// such as the closing of panels.
  virtual Task<> DoAction(std::string actionName, std::optional<EventActionParam> param) = 0;
};

}  // namespace miravo
