/*
 * Picks the clock that matches the windows' zone, reads it once, and tests the windows against
 * that single value until one holds.
 */
#include "gameplay/porta/DateTimeConditions.h"

#include <algorithm>

#include "ar/sun/ParkTime.h"
#include "platform/core/loop/Clock.h"

namespace miravo {

DateTime DateTimeConditions::CurrentDateTime() const {
  return IsUTC ? AppWide<Clock>().UtcNow() : ParkNow();
}

Task<bool> DateTimeConditions::IsValid() {
  const DateTime now = CurrentDateTime();
  co_return std::ranges::any_of(TimeConstraints, [&](const DateTimeConstraint& window) {
    // A window from 10:00 to 12:00 still holds at exactly 12:00.
    return window.StartDateTime <= window.EndDateTime && window.StartDateTime <= now &&
           now <= window.EndDateTime;
  });
}

}  // namespace miravo
