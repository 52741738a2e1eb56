#pragma once

#include <string>

#include "ar/area/AreaTargetRecords.h"

namespace miravo {

class RududAvurSettingDataRepositoryModel;
class SelvikLensViewUiPanel;

/// The venue's guide to a lens's signage (arrow, distance, direction group, the lens's icon and
/// message), and the one answer to whether the visitor stands in a valid viewing zone of the
/// selected lens. A single instance of the venue storybook's scene. Main thread only.
class ISelvikSignageController {
 public:
  virtual ~ISelvikSignageController() = default;

  /// Once the venue lens view has given its lenses and the settings.
  virtual bool IsInitialized() const = 0;
  /// Binds the signage widgets below the holder's find-the-signage group.
  virtual void Initialize(Ref<SelvikLensViewUiPanel> uiPanel, AreaFilters enabledArFilters,
                          Ref<RududAvurSettingDataRepositoryModel> settings) = 0;
  /// Shows that lens's icon and message, and hides every other lens's.
  virtual void ShowFilter(const std::string& filterId) = 0;
  /// Turns the arrow and sets the distance while only the signage is tracked.
  virtual void UpdateSignage() = 0;
  /// False, with a warning, before `Initialize`.
  virtual bool IsInValidZone() = 0;

  /// The zone test for those that may ask before the venue lens view has set the controller up,
  /// as the area target and the effect handler do from the moment the area is tracked: no zone
  /// until then, and no warning.
  bool IsInitializedAndInValidZone() { return IsInitialized() && IsInValidZone(); }
};

}  // namespace miravo
