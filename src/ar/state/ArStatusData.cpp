/*
 * Renders the status as one log line, with the states by name; `EffectDirection` and
 * `IsPlayingEffect` are left out.
 */
#include "ar/state/ArStatusData.h"

#include <fmt/format.h>

namespace miravo {

std::string ArStatusData::ToString() const {
  return fmt::format("AR Status: Tracking={}, Effect={}, Filter={}, SignageDirection={}",
                     EnumName(TrackingState), EnumName(EffectState), SelectedFilterId,
                     EnumName(SignageDirection));
}

}  // namespace miravo
