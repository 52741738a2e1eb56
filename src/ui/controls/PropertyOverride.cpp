#include "ui/controls/PropertyOverride.h"

#include "platform/core/base/Format.h"

namespace miravo {
namespace {

/// Below this squared distance two vectors count as one.
constexpr float kVectorTolerance = 9.9999994e-11f;

bool IsVectorType(PropertyType type) {
  return type == PropertyType::Color || type == PropertyType::Vector ||
         type == PropertyType::Float || type == PropertyType::Range;
}

bool IsFloatType(PropertyType type) {
  return type == PropertyType::Float || type == PropertyType::Range;
}

[[noreturn]] void CannotConvert(PropertyType from, std::string_view to) {
  throw InvalidCastError(Format("A {0} property value cannot be read as {1}.", EnumName(from), to));
}

}  // namespace

void PropertyOverride::ApplyTo(PropertyBlock& block, PropertyId id) const {
  switch (type) {
    case PropertyType::Color:
    case PropertyType::Vector:
      block.SetVector(id, vectorValue);
      break;
    case PropertyType::Float:
    case PropertyType::Range:
      block.SetFloat(id, vectorValue.x);
      break;
    case PropertyType::Texture:
      block.SetTexture(id, textureValue);
      break;
    case PropertyType::Int:
      block.SetInt(id, intValue);
      break;
  }
}

Color PropertyOverride::ToColor() const {
  if (!IsVectorType(type)) CannotConvert(type, "a colour");
  return Color::FromVec4(vectorValue);
}

Vec4 PropertyOverride::ToVector4() const {
  if (IsVectorType(type)) return vectorValue;
  if (type == PropertyType::Int) return {static_cast<float>(intValue), 0, 0, 0};
  CannotConvert(type, "a vector");
}

Ref<Texture> PropertyOverride::ToTexture() const {
  if (type != PropertyType::Texture) CannotConvert(type, "a texture");
  return textureValue;
}

int32_t PropertyOverride::ToInt() const {
  if (IsFloatType(type)) return static_cast<int32_t>(vectorValue.x);
  if (type == PropertyType::Int) return intValue;
  CannotConvert(type, "an integer");
}

bool PropertyOverride::ToBool() const {
  switch (type) {
    case PropertyType::Color:
    case PropertyType::Vector:
      return glm::dot(vectorValue, vectorValue) >= kVectorTolerance;
    case PropertyType::Float:
    case PropertyType::Range:
      return vectorValue.x != 0;
    case PropertyType::Texture:
      return textureValue != nullptr;
    case PropertyType::Int:
      return intValue != 0;
  }
  return false;
}

double PropertyOverride::ToNumber() const {
  if (IsFloatType(type)) return vectorValue.x;
  if (type == PropertyType::Int) return intValue;
  CannotConvert(type, "a number");
}

std::string PropertyOverride::ToString(std::string_view format) const {
  switch (type) {
    case PropertyType::Color:
    case PropertyType::Vector: {
      const Vec4& v = vectorValue;
      return Format("({0}, {1}, {2}, {3})", Format(format, v.x), Format(format, v.y),
                    Format(format, v.z), Format(format, v.w));
    }
    case PropertyType::Float:
    case PropertyType::Range:
      return Format(format, vectorValue.x);
    case PropertyType::Texture:
      return textureValue ? textureValue->Path() : "none";
    case PropertyType::Int:
      return Format(format, intValue);
  }
  throw NotSupportedError(Format("A {0} property value has no text.", EnumName(type)));
}

bool PropertyOverride::operator==(const PropertyOverride& other) const {
  if (type != other.type) return false;
  switch (type) {
    case PropertyType::Color:
    case PropertyType::Vector: {
      const Vec4 off = vectorValue - other.vectorValue;
      return glm::dot(off, off) < kVectorTolerance;
    }
    case PropertyType::Float:
    case PropertyType::Range:
      return vectorValue.x == other.vectorValue.x;
    case PropertyType::Texture:
      return textureValue == other.textureValue;
    case PropertyType::Int:
      return intValue == other.intValue;
  }
  return true;
}

size_t PropertyOverride::Hash() const {
  const std::hash<float> ofFloat;
  size_t hash = 0;
  switch (type) {
    case PropertyType::Color:
    case PropertyType::Vector:
      hash = ofFloat(vectorValue.x) ^ (ofFloat(vectorValue.y) << 2) ^
             (ofFloat(vectorValue.z) >> 2) ^ (ofFloat(vectorValue.w) >> 1);
      break;
    case PropertyType::Float:
    case PropertyType::Range:
      hash = ofFloat(vectorValue.x);
      break;
    case PropertyType::Texture:
      hash = std::hash<const Texture*>()(textureValue.Get());
      break;
    case PropertyType::Int:
      hash = std::hash<int32_t>()(intValue);
      break;
  }
  return (hash * 397) ^ static_cast<size_t>(type);
}

}  // namespace miravo
