/*
 * Shifts the clock's universal time to the park's: 20:00 becomes 04:00 the next day.
 */
#include "ar/sun/ParkTime.h"

#include "platform/core/loop/Clock.h"

namespace miravo {

DateTime ParkNow() { return AppWide<Clock>().UtcNow() + TIME_ZONE_OFFSET_HOURS; }

}  // namespace miravo
