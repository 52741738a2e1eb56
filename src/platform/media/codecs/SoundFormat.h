#pragma once

#include <cmath>
#include <cstdint>

#include "platform/core/base/DateTime.h"

namespace miravo {

// All sound inside the module has one format: floats from -1 to 1, left and right in turn. A
// *sample* is one such pair, so a span of sound holds `kChannels` floats for each.

inline constexpr int kSampleRate = 48000;
inline constexpr int kChannels = 2;

inline int64_t ToSamples(Seconds time) { return std::llround(time.count() * kSampleRate); }
inline Seconds SamplesToTime(int64_t samples) {
  return Seconds(static_cast<double>(samples) / kSampleRate);
}

}  // namespace miravo
