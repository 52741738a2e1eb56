#pragma once

#include "platform/core/lifetime/Ref.h"

namespace miravo {

struct LensViewSettingDataModel;

/// Gives the AR camera the storybook's post-processing look.
class IPostProcessProfile {
 public:
  virtual ~IPostProcessProfile() = default;

  /// Runs on without being awaited; a null model or path is logged as an error.
  virtual void Setup(Ref<LensViewSettingDataModel> model) = 0;
};

}  // namespace miravo
