#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/base/DateTime.h"

namespace miravo {

// All sound inside the module has one format: floats from -1 to 1, left and right in turn. A
// *sample* is one such pair, so a span of sound holds `kChannels` floats for each.

inline constexpr int kSampleRate = 48000;
inline constexpr int kChannels = 2;

/// Any time fits, even one that a damaged file claims.
inline int64_t ToSamples(Seconds time) {
  constexpr double kMost = 1e15;
  return std::llround(std::clamp(time.count() * kSampleRate, -kMost, kMost));
}

inline Seconds SamplesToTime(int64_t samples) {
  return Seconds(static_cast<double>(samples) / kSampleRate);
}

}  // namespace miravo
