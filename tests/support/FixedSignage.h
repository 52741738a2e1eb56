#pragma once

#include <string>
#include <vector>

#include "lensview/signage/ISelvikSignageController.h"
#include "platform/inject/Service.h"

namespace miravo {

/// A venue guide whose readiness and zone answer the test sets, which notes the lenses it is asked
/// to show, and counts the zone questions asked before it was ready.
class FixedSignage : public Service<ISelvikSignageController> {
 public:
  bool IsInitialized() const override { return initialized; }
  void Initialize(Ref<SelvikLensViewUiPanel>, AreaFilters,
                  Ref<RududAvurSettingDataRepositoryModel>) override {}
  void ShowFilter(const std::string& filterId) override { shown.push_back(filterId); }
  void UpdateSignage() override {}
  bool IsInValidZone() override {
    if (!initialized) ++askedTooEarly;
    return initialized && inZone;
  }

  bool initialized = true;
  bool inZone = true;
  int askedTooEarly = 0;
  std::vector<std::string> shown;
};

}  // namespace miravo
