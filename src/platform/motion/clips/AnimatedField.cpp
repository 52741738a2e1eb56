/*
 * Lets clip code read, blend and write a field as a Vec4 without knowing its type. `Of` tries the
 * variant's types on the field and keeps the pointer of the one that fits. Parsing, reading and
 * writing then visit that pointer and go through `Numbers<T>`, which holds the part names and both
 * conversions. The view owns nothing, so it is good only while the field's owner lives.
 */
#include "platform/motion/clips/AnimatedField.h"

namespace miravo {
namespace {

/// How a `T` is seen as numbers.
template <class T>
struct Numbers;

template <>
struct Numbers<float> {
  static constexpr std::string_view kParts{};
  static Vec4 Of(float value) { return Vec4(value); }
  static float To(Vec4 numbers) { return numbers.x; }
};

template <>
struct Numbers<bool> {
  static constexpr std::string_view kParts{};
  static Vec4 Of(bool value) { return Vec4(value); }
  // A blended flag turns on at the halfway point: 0.5 is true, 0.49 is false.
  static bool To(Vec4 numbers) { return numbers.x >= 0.5f; }
};

template <glm::length_t Size>
struct Numbers<glm::vec<Size, float>> {
  // A size of 3 takes 2 * 3 - 1 = 5 characters, "x y z".
  static constexpr std::string_view kParts = std::string_view("x y z w").substr(0, 2 * Size - 1);
  static Vec4 Of(glm::vec<Size, float> value) {
    Vec4 numbers(0);
    for (int part = 0; part < Size; ++part) numbers[part] = value[part];
    return numbers;
  }
  static glm::vec<Size, float> To(Vec4 numbers) { return numbers; }
};

template <>
struct Numbers<Rect> {
  static constexpr std::string_view kParts = "x y width height";
  static Vec4 Of(Rect value) { return {value.Min(), value.Size()}; }
  static Rect To(Vec4 numbers) { return {numbers.x, numbers.y, numbers.z, numbers.w}; }
};

template <>
struct Numbers<Color> {
  static constexpr std::string_view kParts = "r g b a";
  static Vec4 Of(Color value) { return value.ToVec4(); }
  static Color To(Vec4 numbers) { return Color::FromVec4(numbers); }
};

template <>
struct Numbers<Quat> {
  static constexpr std::string_view kParts = "x y z";
  static Vec4 Of(Quat value) { return {ToEuler(value), 0}; }
  static Quat To(Vec4 numbers) { return FromEuler(numbers); }
};

// A type that does not fit leaves `pointer` as it was, so it stays empty when none fits.
template <class... Types>
void PointAt(const Field& field, std::optional<std::variant<Types*...>>& pointer) {
  ((pointer = field.As<Types>() ? field.As<Types>() : pointer), ...);
}

}  // namespace

std::optional<AnimatedField> AnimatedField::Of(const Field& field) {
  std::optional<Pointer> pointer;
  PointAt(field, pointer);
  return pointer ? std::optional(AnimatedField(*pointer)) : std::nullopt;
}

std::optional<int> AnimatedField::FindPart(std::string_view name) const {
  const auto parts = Split(std::visit([]<class T>(T*) { return Numbers<T>::kParts; }, _value), ' ');
  const auto part = std::ranges::find(parts, name);
  // An empty name never counts as a part, even for a type whose list of parts is empty.
  return name.empty() || part == parts.end() ? std::nullopt
                                             : std::optional<int>(part - parts.begin());
}

Vec4 AnimatedField::Parse(const JsonReader& json) const {
  // Kept as angles, so that a turn can go all the way round.
  if (IsRotation()) return {ReadJson<Vec3>(json), 0};
  // With a part "x", a lone 2 becomes (2, 2, 2, 2). Colors have no "x" and use their own reader.
  if (json.IsNumber() && FindPart("x")) return Vec4(ReadJson<float>(json));
  return std::visit([&]<class T>(T*) { return Numbers<T>::Of(ReadJson<T>(json)); }, _value);
}

Vec4 AnimatedField::Get() const {
  return std::visit([]<class T>(T* value) { return Numbers<T>::Of(*value); }, _value);
}

bool AnimatedField::Set(Vec4 numbers) const {
  return std::visit(
      [&]<class T>(T* value) {
        const T next = Numbers<T>::To(numbers);
        // Compared as a `T`, so a flag that goes from 0.6 to 0.9 has not changed.
        return std::exchange(*value, next) != next;
      },
      _value);
}

}  // namespace miravo
