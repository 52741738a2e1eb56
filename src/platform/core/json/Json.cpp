/*
 * Reads and writes the basic value types as JSON. Simple values go straight to the reader or
 * writer, while vectors, rectangles, quaternions and colours pass through a temporary list of
 * named floats that point into the value itself. Reading accepts several notations for some types,
 * but writing uses one, so a value may come back in another form than it was read from.
 */
#include "platform/core/json/Json.h"

#include <cmath>

namespace miravo {
namespace {

/// A few named floats, which may also be written as an array in that order.
class Tuple {
 public:
  // Holds pointers into the caller's value, so it must not outlive that value. The cast lets one
  // list serve both directions: Read may be called only when the value behind it is not const,
  // while Write just reads it.
  Tuple(std::initializer_list<std::pair<std::string_view, const float&>> parts) {
    for (const auto& [name, value] : parts) {
      _values.push_back(&const_cast<float&>(value));
      _fields(name, *_values.back());
    }
  }

  void Read(const JsonReader& json) const {
    // In the object form, parts that are not named keep their values, so {"y": 2} changes y alone.
    if (!json.IsArray()) return _fields.Read(json);
    // The count is checked before the first item is stored, so an array of the wrong length
    // changes nothing.
    if (json.ItemCount() != _values.size()) {
      json.Fail(Format("expected {0} numbers", _values.size()));
    }
    for (size_t index = 0; index < _values.size(); ++index) {
      // Items follow the listed order: [1, 2, 3] sets x to 1, y to 2 and z to 3.
      ReadJson(json.Item(index), *_values[index]);
    }
  }

  void Write(JsonWriter json) const { _fields.Write(json); }

 private:
  std::vector<float*> _values;
  FieldList _fields;
};

Tuple PartsOf(const Vec2& v) { return {{"x", v.x}, {"y", v.y}}; }
Tuple PartsOf(const Vec3& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
Tuple PartsOf(const Vec4& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}; }
// The scalar part w comes last, so [0, 0, 0, 1] is no rotation.
Tuple PartsOf(const Quat& q) { return {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }
Tuple PartsOf(const Color& c) { return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
Tuple PartsOf(const Rect& r) {
  return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

}  // namespace

void Codec<bool>::Read(const JsonReader& json, bool& value) { value = json.Bool(); }
void Codec<bool>::Write(JsonWriter json, const bool& value) { json.Bool(value); }

void Codec<float>::Read(const JsonReader& json, float& value) {
  const double number = json.Number();
  value = static_cast<float>(number);
  // A finite double can overflow a float: 1e39 becomes infinite and is refused. A number that was
  // already infinite as a double is let through.
  if (std::isinf(value) && !std::isinf(number)) json.Fail("the number is too large");
}
void Codec<float>::Write(JsonWriter json, const float& value) { json.Number(value); }

void Codec<double>::Read(const JsonReader& json, double& value) { value = json.Number(); }
void Codec<double>::Write(JsonWriter json, const double& value) { json.Number(value); }

void Codec<std::string>::Read(const JsonReader& json, std::string& value) {
  value = json.IsNull() ? "" : json.Text();
}
void Codec<std::string>::Write(JsonWriter json, const std::string& value) { json.Text(value); }

void Codec<JsonTree>::Read(const JsonReader& json, JsonTree& value) { value = json.Tree(); }
void Codec<JsonTree>::Write(JsonWriter json, const JsonTree& value) { json.Tree(value); }

void Codec<DateTime>::Read(const JsonReader& json, DateTime& value) {
  const auto time = ParseDateTime(json.Text());
  // The next line dereferences the result, so this relies on Fail not returning. The same holds
  // for the colour codec.
  if (!time) json.Fail("expected a date and time such as 2025-01-31T18:30:00");
  value = *time;
}
void Codec<DateTime>::Write(JsonWriter json, const DateTime& value) {
  // A time that equals itself rounded down to the second has no fraction, and is written without
  // one.
  const bool isWhole = value == std::chrono::floor<std::chrono::seconds>(value);
  json.Text(FormatDateTime(value, isWhole ? "yyyy-MM-ddTHH:mm:ss" : "yyyy-MM-ddTHH:mm:ss.ffffff"));
}

void Codec<Vec2>::Read(const JsonReader& json, Vec2& value) { PartsOf(value).Read(json); }
void Codec<Vec2>::Write(JsonWriter json, const Vec2& value) { PartsOf(value).Write(json); }

void Codec<Vec3>::Read(const JsonReader& json, Vec3& value) { PartsOf(value).Read(json); }
void Codec<Vec3>::Write(JsonWriter json, const Vec3& value) { PartsOf(value).Write(json); }

void Codec<Vec4>::Read(const JsonReader& json, Vec4& value) { PartsOf(value).Read(json); }
void Codec<Vec4>::Write(JsonWriter json, const Vec4& value) { PartsOf(value).Write(json); }

void Codec<Rect>::Read(const JsonReader& json, Rect& value) { PartsOf(value).Read(json); }
void Codec<Rect>::Write(JsonWriter json, const Rect& value) { PartsOf(value).Write(json); }

void Codec<Quat>::Read(const JsonReader& json, Quat& value) {
  // Three items are Euler angles in degrees, so [0, 90, 0] is a quarter turn about y. An array of
  // any other length must have four items, taken as x, y, z and w.
  if (json.IsArray() && json.ItemCount() == 3) {
    value = FromEuler(ReadJson<Vec3>(json));
  } else {
    PartsOf(value).Read(json);
  }
}
void Codec<Quat>::Write(JsonWriter json, const Quat& value) { PartsOf(value).Write(json); }

void Codec<Color>::Read(const JsonReader& json, Color& value) {
  // An object such as {"a": 0.5} changes alpha alone, whereas a text replaces all four channels
  // and makes the colour opaque if it gives no alpha.
  if (!json.IsText()) return PartsOf(value).Read(json);
  const auto color = Color::Parse(json.Text());
  if (!color) json.Fail("expected a colour such as #ff8800");
  value = *color;
}
void Codec<Color>::Write(JsonWriter json, const Color& value) { PartsOf(value).Write(json); }

}  // namespace miravo
