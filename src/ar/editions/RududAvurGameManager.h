#pragma once

#include "ar/editions/AreaGameManager.h"

namespace miravo {

/// Runs the magic edition: in the menu, it tracks the area and opens the lens view with the
/// choose-magic panel above it, which reports `Active` once the visitor has chosen. A single
/// instance of the magic storybook's scene.
class RududAvurGameManager : public AreaGameManager {
 public:
  using AreaGameManager::AreaGameManager;

 protected:
  Task<> StartTracking() override;
  Task<> AfterLensView() override;
};

}  // namespace miravo
