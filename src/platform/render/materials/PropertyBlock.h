#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/render/pictures/Texture.h"

namespace miravo {

/// Stands for the name of a shader property. A name converts to it; a `constexpr` one is free.
class PropertyId {
 public:
  constexpr PropertyId() = default;
  constexpr PropertyId(std::string_view name) { Append(name); }
  constexpr PropertyId(const char* name) { Append(name); }
  constexpr PropertyId(const std::string& name) { Append(name); }

  /// Of the texture property "_Name", the vector "_Name_ST": its scale in xy and its offset in zw.
  constexpr PropertyId ScaleAndOffset() const {
    PropertyId longer = *this;
    longer.Append("_ST");
    return longer;
  }

  auto operator<=>(const PropertyId&) const = default;

 private:
  // FNV-1a.
  constexpr void Append(std::string_view text) {
    for (const char letter : text) _hash = (_hash ^ static_cast<uint8_t>(letter)) * 0x100000001b3;
  }

  uint64_t _hash = 0xcbf29ce484222325;
};

inline constexpr PropertyId kMainTexture = "_MainTex";
inline constexpr PropertyId kMainColor = "_Color";

/// A colour is kept as a vector.
using PropertyValue = std::variant<float, int, Vec4, Ref<Texture>>;

/// Values for shader properties. Setting one that it has held before allocates nothing, and getting
/// one that it does not hold, or holds as another type, gives zero.
class PropertyBlock {
 public:
  void Set(PropertyId id, PropertyValue value);
  void SetFloat(PropertyId id, float value) { Set(id, value); }
  void SetInt(PropertyId id, int value) { Set(id, value); }
  void SetVector(PropertyId id, Vec4 value) { Set(id, value); }
  void SetColor(PropertyId id, Color value) { Set(id, value.ToVec4()); }
  void SetTexture(PropertyId id, Ref<Texture> value) { Set(id, std::move(value)); }

  float GetFloat(PropertyId id) const { return Get<float>(id); }
  int GetInt(PropertyId id) const { return Get<int>(id); }
  Vec4 GetVector(PropertyId id) const { return Get<Vec4>(id); }
  Color GetColor(PropertyId id) const { return Color::FromVec4(GetVector(id)); }
  Ref<Texture> GetTexture(PropertyId id) const { return Get<Ref<Texture>>(id); }

  bool HasFloat(PropertyId id) const { return Find<float>(id) != nullptr; }
  bool HasInt(PropertyId id) const { return Find<int>(id) != nullptr; }
  bool HasVector(PropertyId id) const { return Find<Vec4>(id) != nullptr; }
  bool HasTexture(PropertyId id) const { return Find<Ref<Texture>>(id) != nullptr; }

  /// Null unless it holds a `T` for the property.
  template <class T>
  const T* Find(PropertyId id) const {
    return std::get_if<T>(FindValue(id));
  }
  const PropertyValue* FindValue(PropertyId id) const;

  bool IsEmpty() const { return _values.empty(); }
  void Remove(PropertyId id);
  void Clear() { _values.clear(); }

 private:
  template <class T>
  T Get(PropertyId id) const {
    const T* const value = Find<T>(id);
    return value ? *value : T();
  }

  std::vector<std::pair<PropertyId, PropertyValue>> _values;
};

}  // namespace miravo
