#pragma once

#include <algorithm>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/base/DateTime.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Math.h"
#include "platform/core/json/Fields.h"
#include "platform/core/lifetime/Ref.h"

namespace miravo {

template <class T>
void ReadJson(const JsonReader& json, T& value) {
  Codec<T>::Read(json, value);
}

template <class T>
T ReadJson(const JsonReader& json) {
  T value{};
  ReadJson(json, value);
  return value;
}

template <class T>
void WriteJson(JsonWriter json, const T& value) {
  Codec<T>::Write(json, value);
}

template <class T>
T FromJsonTree(const JsonTree& tree, const JsonOptions& options = {}) {
  return ReadJson<T>(JsonReader(tree, options));
}

/// Throws `JsonError`. Ask for a `std::optional` to have a blank text, or null, read as none.
template <class T>
T FromJson(std::string_view text, const JsonOptions& options = {}) {
  if constexpr (requires(T value) { value.has_value(); }) {
    if (Trim(text).empty()) return std::nullopt;
  }
  return FromJsonTree<T>(JsonTree::Parse(text, options.source), options);
}

/// Writes every field in its listed order, absent ones as null and enumerations as numbers.
template <class T>
JsonTree ToJsonTree(const T& value, const JsonOptions& options = {}) {
  return JsonWriter::Build(options, [&](JsonWriter json) { WriteJson(json, value); });
}

template <class T>
std::string ToJson(const T& value, const JsonOptions& options = {}) {
  return ToJsonTree(value, options).ToString();
}

/// Declares the codec of `Type`, to be defined in a source file.
#define MIRAVO_DECLARE_CODEC(Type)                                               \
  template <>                                                                    \
  struct Codec<Type> {                                                           \
    static void Read(const JsonReader& json, std::type_identity_t<Type>& value); \
    static void Write(JsonWriter json, const std::type_identity_t<Type>& value); \
  }

MIRAVO_DECLARE_CODEC(bool);
MIRAVO_DECLARE_CODEC(float);
MIRAVO_DECLARE_CODEC(double);
/// Null reads as the empty text.
MIRAVO_DECLARE_CODEC(std::string);
/// Left unparsed.
MIRAVO_DECLARE_CODEC(JsonTree);
/// ISO 8601.
MIRAVO_DECLARE_CODEC(DateTime);
/// An object with "x", "y" and so on, or an array.
MIRAVO_DECLARE_CODEC(Vec2);
MIRAVO_DECLARE_CODEC(Vec3);
MIRAVO_DECLARE_CODEC(Vec4);
MIRAVO_DECLARE_CODEC(Rect);
/// Like a vector, or an array of three Euler angles.
MIRAVO_DECLARE_CODEC(Quat);
/// Like a vector, or an HTML colour.
MIRAVO_DECLARE_CODEC(Color);

template <std::integral T>
struct Codec<T> {
  static void Read(const JsonReader& json, T& value) {
    constexpr auto kMost = std::min<uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
    value = static_cast<T>(json.Integer(std::numeric_limits<T>::min(), kMost));
  }
  static void Write(JsonWriter json, T value) { json.Integer(static_cast<int64_t>(value)); }
};

template <NamedEnum T>
struct Codec<T> {
  static void Read(const JsonReader& json, T& value) {
    value = static_cast<T>(json.Enum(NamesOf<T>()));
  }
  static void Write(JsonWriter json, T value) { json.Integer(static_cast<int64_t>(value)); }
};

/// Null leaves a record as it is.
template <HasFields T>
struct Codec<T> {
  static void Read(const JsonReader& json, T& record) {
    if (!json.IsNull()) FieldsOf(record).Read(json);
  }
  // One list serves both directions, so it is made from a record that is not const.
  static void Write(JsonWriter json, const T& record) {
    FieldsOf(const_cast<T&>(record)).Write(json);
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static void Read(const JsonReader& json, std::optional<T>& value) {
    if (json.IsNull()) return value.reset();
    ReadJson(json, value ? *value : value.emplace());
  }
  static void Write(JsonWriter json, const std::optional<T>& value) {
    if (value) return WriteJson(json, *value);
    const bool isExact = json.Options().manner == JsonManner::ExactFields;
    if (std::same_as<T, std::string> && isExact) json.Text("");
  }
};

/// A record that others share; null when empty.
template <HasFields T>
  requires(!IsA<T, Object>)
struct Codec<Ref<T>> {
  static void Read(const JsonReader& json, Ref<T>& record) {
    record = json.IsNull() ? nullptr : Make<T>(ReadJson<T>(json));
  }
  static void Write(JsonWriter json, const Ref<T>& record) {
    if (record) WriteJson(json, *record);
  }
};

/// Null reads as the empty list.
template <class T>
struct Codec<std::vector<T>> {
  static void Read(const JsonReader& json, std::vector<T>& items) {
    items.clear();
    const size_t count = json.IsNull() ? 0 : json.ItemCount();
    for (size_t index = 0; index < count; ++index) items.push_back(ReadJson<T>(json.Item(index)));
  }
  static void Write(JsonWriter json, const std::vector<T>& items) {
    json.BeginArray();
    for (const T& item : items) WriteJson(json.AddItem(), item);
  }
};

/// A map whose keys are texts, enumerations or integers. Null reads as the empty map.
template <class Map>
  requires requires { typename Map::mapped_type; }
struct Codec<Map> {
  using Key = typename Map::key_type;

  static void Read(const JsonReader& json, Map& map) {
    map.clear();
    if (json.IsNull()) return;
    json.ForEachMember([&](const std::string& name, const JsonReader& value) {
      const std::optional<Key> key = ParseKey(name);
      if (!key) value.Fail("the key is not a " + TypeName<Key>());
      // A key that comes twice takes its last value whole.
      map[*key] = ReadJson<typename Map::mapped_type>(value);
    });
  }

  static void Write(JsonWriter json, const Map& map) {
    json.BeginObject();
    for (const auto& [key, value] : map) WriteJson(json.AddMember(ToText(key)), value);
  }

 private:
  static std::optional<Key> ParseKey(const std::string& name) {
    if constexpr (NamedEnum<Key>) {
      return ParseEnum<Key>(name, LetterCase::Ignored);
    } else if constexpr (std::integral<Key>) {
      return ParseNumber<Key>(name);
    } else {
      return name;
    }
  }
};

}  // namespace miravo
