#pragma once

#include "ar/effects/AreaEffectHandler.h"

namespace miravo {

/// The magic edition's effect handler: the visitor faces the selected magic's anchor, and there is
/// no signage. A single instance of the magic storybook's scene.
class ArEffectHandler : public AreaEffectHandler {
 public:
  using AreaEffectHandler::AreaEffectHandler;

  /// Nothing changes while the selected magic is unknown.
  void SetTargetTrackingViewTransform() override;
};

}  // namespace miravo
