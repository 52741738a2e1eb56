/*
 * Converts between Euler angles, directions and quaternions, and reads colours from text. The
 * rotation functions share the axis constants and the order roll, pitch, turn, so FromEuler and
 * ToEuler must change together. Colour names are first replaced by their "#" codes, and one parser
 * then reads both.
 */
#include "platform/core/base/Math.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/core/base/Strings.h"

namespace miravo {
namespace {

constexpr std::pair<std::string_view, std::string_view> kColorNames[] = {
    {"aqua", "#0ff"},         {"black", "#000"},        {"blue", "#00f"},
    {"brown", "#a52a2a"},     {"cyan", "#0ff"},         {"darkblue", "#00008b"},
    {"fuchsia", "#f0f"},      {"gray", "#808080"},      {"green", "#008000"},
    {"grey", "#808080"},      {"lightblue", "#add8e6"}, {"lime", "#0f0"},
    {"magenta", "#f0f"},      {"maroon", "#800000"},    {"navy", "#000080"},
    {"olive", "#808000"},     {"orange", "#ffa500"},    {"purple", "#800080"},
    {"red", "#f00"},          {"silver", "#c0c0c0"},    {"teal", "#008080"},
    {"transparent", "#0000"}, {"white", "#fff"},        {"yellow", "#ff0"},
};

}  // namespace

Quat FromEuler(Vec3 degrees) {
  const Vec3 angles = glm::radians(degrees);
  // The rightmost factor acts first on a vector.
  return glm::angleAxis(angles.y, kUp) * glm::angleAxis(angles.x, kRight) *
         glm::angleAxis(angles.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
  const auto [x, y, z] = std::tuple(rotation * kRight, rotation * kUp, rotation * kForward);
  // This is the cosine of the pitch. It nears zero when z points straight up or down, where z.x
  // and z.z no longer tell the turn.
  const float level = std::hypot(z.x, z.z);
  const float pitch = std::atan2(-z.y, level);
  // Looking straight up or down, turning and rolling are one motion: call all of it turning.
  const Vec3 angles = level > 1e-4f ? Vec3(pitch, std::atan2(z.x, z.z), std::atan2(x.y, y.y))
                                    : Vec3(pitch, std::atan2(-x.z, x.x), 0);
  // The arctangents run from -180 to 180 degrees, so -90 becomes 270 and 360 wraps to 0.
  return glm::mod(glm::degrees(angles) + 360.0f, 360.0f);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return {};
  const Vec3 z = glm::normalize(forward);
  Vec3 x = glm::cross(up, z);
  // With `up` along `forward` the cross product vanishes, so another axis stands in. For forward
  // (0, 1, 0), kRight is chosen and x comes out as (1, 0, 0).
  if (glm::length(x) < 1e-6f) x = glm::cross(z, glm::cross(std::abs(z.x) < 0.9f ? kRight : kUp, z));
  x = glm::normalize(x);
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

std::optional<Color> Color::Parse(std::string_view html) {
  for (const auto& [name, code] : kColorNames) {
    if (EqualsIgnoreCase(name, html)) html = code;
  }
  if (!html.starts_with('#')) return std::nullopt;
  html.remove_prefix(1);
  // "f80" takes one digit per channel and "ff8800" two. Five or seven digits also select two, and
  // then fail the length check.
  const size_t digits = html.size() > 4 ? 2 : 1;
  if (html.size() != 3 * digits && html.size() != 4 * digits) return std::nullopt;

  // Starting at 1 leaves alpha opaque when the text has three channels.
  Vec4 channels(1);
  for (int channel = 0; !html.empty(); ++channel, html.remove_prefix(digits)) {
    unsigned value = 0;
    const char* const last = html.data() + digits;
    if (std::from_chars(&html.front(), last, value, 16).ptr != last) return std::nullopt;
    channels[channel] = static_cast<float>(value) / (digits == 2 ? 255.0f : 15.0f);
  }
  return FromVec4(channels);
}

}  // namespace miravo
