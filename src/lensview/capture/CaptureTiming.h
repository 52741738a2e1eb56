#pragma once

#include <chrono>
#include <cstdint>

namespace miravo {

/// Configured seconds as a wait: in whole milliseconds, as the settings' authors count them.
inline std::chrono::milliseconds WholeMilliseconds(float seconds) {
  return std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
}

}  // namespace miravo
