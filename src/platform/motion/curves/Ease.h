#pragma once

#include "platform/core/base/Math.h"

namespace miravo {

/// How a change is spread over its time. `In` starts gently, `Out` ends gently.
enum class Ease {
  Linear,
  /// Stays at the start until the time is up.
  Step,
  // clang-format off
  InSine,    OutSine,    InOutSine,
  InQuad,    OutQuad,    InOutQuad,
  InCubic,   OutCubic,   InOutCubic,
  InQuart,   OutQuart,   InOutQuart,
  InExpo,    OutExpo,    InOutExpo,
  InBack,    OutBack,    InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce,  OutBounce,  InOutBounce,
  // clang-format on
};

/// The share of the change that is done at `progress`: exactly 0 up to 0, and 1 from 1 on. In
/// between, `Back` and `Elastic` overshoot.
float Eased(Ease ease, float progress);

template <class Value>
Value Mix(const Value& from, const Value& to, float share) {
  return from == to || share == 1 ? to : from + (to - from) * share;
}

inline Color Mix(const Color& from, const Color& to, float share) {
  return Color::FromVec4(Mix(from.ToVec4(), to.ToVec4(), share));
}

/// The shortest way round.
inline Quat Mix(const Quat& from, const Quat& to, float share) {
  return share == 1 ? to : glm::slerp(from, to, share);
}

}  // namespace miravo
