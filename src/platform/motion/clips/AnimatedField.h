#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "platform/core/json/Json.h"

namespace miravo {

/// A field seen as up to four numbers. A rotation is its Euler angles, and a flag is 0 or 1.
class AnimatedField {
 public:
  /// None for a field that is not made of numbers, and so can only be switched.
  static std::optional<AnimatedField> Of(const Field& field);

  bool IsFlag() const { return std::holds_alternative<bool*>(_value); }
  bool IsRotation() const { return std::holds_alternative<Quat*>(_value); }
  /// The position of a part such as "y" or "a".
  std::optional<int> FindPart(std::string_view name) const;

  /// A whole value as a file spells it. One number stands for all the parts of a vector.
  Vec4 Parse(const JsonReader& json) const;

  Vec4 Get() const;
  /// False when the field had this value already.
  bool Set(Vec4 numbers) const;

 private:
  using Pointer = std::variant<float*, Vec2*, Vec3*, Vec4*, Rect*, Color*, Quat*, bool*>;

  explicit AnimatedField(Pointer value) : _value(value) {}

  Pointer _value;
};

}  // namespace miravo
