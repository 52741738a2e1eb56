#pragma once

#include <string>
#include <vector>

#include "lensview/signage/ISelvikSignageController.h"
#include "platform/inject/Service.h"

namespace miravo {

/// A venue guide that is always ready, whose zone answer the test sets, and which notes the lenses
/// it is asked to show.
class FixedSignage : public Service<ISelvikSignageController> {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize(Ref<SelvikLensViewUiPanel>, AreaFilters,
                  Ref<RududAvurSettingDataRepositoryModel>) override {}
  void ShowFilter(const std::string& filterId) override { shown.push_back(filterId); }
  void UpdateSignage() override {}
  bool IsInValidZone() override { return inZone; }

  bool inZone = true;
  std::vector<std::string> shown;
};

}  // namespace miravo
