/*
 * Decides whether a pose status counts as tracked under a set of accepted exceptions, and builds
 * that set from text names.
 */
#include "ar/frames/ExceptionTrackedState.h"

namespace miravo {
namespace {

// Tracked is 0 and has no bit to test, so the switch below accepts that status without calling
// this.
bool Has(ExceptionTrackedState flags, ExceptionTrackedState flag) {
  return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(flag)) != 0;
}

}  // namespace

bool ExceptionTrackedStateUtils::ShouldConsiderTracked(ExceptionTrackedState accepted,
                                                       PoseStatus status) {
  switch (status) {
    case PoseStatus::Tracked:
      return true;
    case PoseStatus::Limited:
      return Has(accepted, ExceptionTrackedState::Limited);
    case PoseStatus::ExtendedTracked:
      return Has(accepted, ExceptionTrackedState::Extended);
    default:
      return false;
  }
}

ExceptionTrackedState ExceptionTrackedStateUtils::FromSerialized(
    const std::vector<std::string>& names) {
  // Starts with no exceptions, so an empty list accepts the tracked status alone; "LIMITED" with
  // "EXTENDED" gives 2 | 1 = 3. Names must match exactly, case included.
  auto flags = ExceptionTrackedState::Tracked;
  for (const std::string& name : names) {
    if (name == "LIMITED") flags = flags | ExceptionTrackedState::Limited;
    if (name == "EXTENDED" || name == "EXTENDED_TRACKED") {
      flags = flags | ExceptionTrackedState::Extended;
    }
  }
  return flags;
}

}  // namespace miravo
