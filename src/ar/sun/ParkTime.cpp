#include "ar/sun/ParkTime.h"

#include "platform/core/loop/Clock.h"

namespace miravo {

DateTime ParkNow() { return AppWide<Clock>().UtcNow() + kParkUtcOffset; }

}  // namespace miravo
