#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/render/materials/Shader.h"

namespace miravo {

/// One typed value for a shader property. Colours and vectors keep four floats; a float keeps
/// its value in x. A record that is all zero is the transparent black colour.
///
/// Conversions out of it fail with `InvalidCastError` when the type has no sensible answer, such as
/// a texture read as a number; text and hashing follow the type.
struct PropertyOverride {
  PropertyType type = PropertyType::Color;
  Vec4 vectorValue{0};
  int32_t intValue = 0;
  Ref<Texture> textureValue;

  PropertyOverride() = default;
  PropertyOverride(PropertyType type, Vec4 vectorValue, int32_t intValue, Ref<Texture> textureValue)
      : type(type),
        vectorValue(vectorValue),
        intValue(intValue),
        textureValue(std::move(textureValue)) {}
  PropertyOverride(Color color) : vectorValue(color.ToVec4()) {}
  PropertyOverride(Vec4 vector) : type(PropertyType::Vector), vectorValue(vector) {}
  PropertyOverride(Vec3 vector) : PropertyOverride(Vec4(vector, 0)) {}
  PropertyOverride(Vec2 vector) : PropertyOverride(Vec4(vector, 0, 0)) {}
  PropertyOverride(float value) : type(PropertyType::Float), vectorValue(value, 0, 0, 0) {}
  PropertyOverride(Ref<Texture> texture)
      : type(PropertyType::Texture), textureValue(std::move(texture)) {}
  PropertyOverride(int32_t value) : type(PropertyType::Int), intValue(value) {}

  /// Sets the property to the value, as its type says. A material is a property block too.
  void ApplyTo(PropertyBlock& block, PropertyId id) const;

  Color ToColor() const;
  Vec4 ToVector4() const;
  Vec3 ToVector3() const { return Vec3(ToVector4()); }
  Vec2 ToVector2() const { return Vec2(ToVector4()); }
  float ToFloat() const { return ToVector4().x; }
  Ref<Texture> ToTexture() const;
  /// A float is truncated toward zero.
  int32_t ToInt() const;
  /// Whether the value is other than zero, or a texture is there.
  bool ToBool() const;
  /// Any number, from a float or an integer.
  double ToNumber() const;

  /// With `format` as `Format` takes it, such as "{0:F2}", for each number.
  std::string ToString(std::string_view format = "{0}") const;

  /// Colours and vectors compare with a tolerance, floats exactly.
  bool operator==(const PropertyOverride& other) const;
  size_t Hash() const;
};

}  // namespace miravo

template <>
struct std::hash<miravo::PropertyOverride> {
  size_t operator()(const miravo::PropertyOverride& value) const { return value.Hash(); }
};
