#pragma once

#include <chrono>

#include "platform/core/base/DateTime.h"

namespace miravo {

/// The park keeps universal time plus eight hours all year, with no daylight saving.
inline constexpr std::chrono::hours TIME_ZONE_OFFSET_HOURS{8};

/// The application clock's universal time, at the park.
DateTime ParkNow();

}  // namespace miravo
