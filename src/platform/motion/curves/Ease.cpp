#include "platform/motion/curves/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace miravo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// Four parabolas, each a quarter as high as the next.
float Bounce(float t) {
  const float x = t * 2.75f;
  const auto arc = [x](float middle, float radius) {
    return radius * radius - (x - middle) * (x - middle);
  };
  return std::max({arc(0.125f, 0.125f), arc(0.5f, 0.25f), arc(1.25f, 0.5f), arc(2.75f, 1)});
}

/// The `In` form of each family, in the order of `Ease`. The other two forms are mirrored from it.
constexpr std::array<float (*)(float), 8> kFamilies{
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return (std::exp2(10 * t) - 1) / 1023; },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f); },
    Bounce,
};

}  // namespace

float Eased(Ease ease, float progress) {
  if (progress >= 1) return 1;
  if (progress <= 0 || ease == Ease::Step) return 0;
  if (ease == Ease::Linear) return progress;

  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto in = kFamilies.at(index / 3);
  if (index % 3 == 0) return in(progress);
  if (index % 3 == 1) return 1 - in(1 - progress);
  return progress < 0.5f ? in(2 * progress) / 2 : 1 - in(2 - 2 * progress) / 2;
}

}  // namespace miravo
