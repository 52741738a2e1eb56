/*
 * Reads insets from one, two or four numbers and writes them back as four, in the order in which
 * they are read.
 */
#include "platform/widgets/layout/Geometry.h"

namespace miravo {

Vec4 ReadRepeating(const JsonReader& json) {
  if (json.IsNumber()) return Vec4(ReadJson<float>(json));
  if (json.ItemCount() != 2) return ReadJson<Vec4>(json);
  const auto pair = ReadJson<Vec2>(json);
  // The pair [8, 4] becomes 8, 4, 8, 4: 8 at left and right, 4 at top and bottom.
  return {pair, pair};
}

void Codec<Insets>::Read(const JsonReader& json, Insets& value) {
  const Vec4 sides = ReadRepeating(json);
  value = {sides[0], sides[1], sides[2], sides[3]};
}

void Codec<Insets>::Write(JsonWriter json, const Insets& value) {
  WriteJson(json, std::vector{value.left, value.top, value.right, value.bottom});
}

}  // namespace miravo
