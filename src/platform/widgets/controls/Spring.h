#pragma once

#include <cmath>

namespace miravo {

/// One step of a critically damped spring, which covers most of its way in a quarter of a second
/// and then comes to rest exactly on the target. It is the same at any frame rate.
inline void SpringTowards(float target, float& position, float& speed, float seconds) {
  constexpr float kStiffness = 16;
  constexpr float kNear = 0.1f;
  const float offset = position - target;
  const float push = (speed + kStiffness * offset) * seconds;
  const float decay = std::exp(-kStiffness * seconds);
  position = target + (offset + push) * decay;
  speed = (speed - kStiffness * push) * decay;
  if (std::abs(position - target) > kNear || std::abs(speed) > kNear * kStiffness) return;
  position = target;
  speed = 0;
}

}  // namespace miravo
