#pragma once

#include "lensview/signals/IUiSignalBus.h"
#include "platform/inject/Service.h"

namespace miravo {

/// A single instance of the storybook scene, bound by the area editions and by gamification.
class UiSignalBus : public Service<IUiSignalBus> {
 public:
  void FireOnToggleHalfPanelSignal() override { OnToggleHalfPanelSignal.Raise(); }
  void FireOnChangeEffectSignal(int index) override { OnChangeEffectSignal.Raise(index); }
  void FireOnActivateEffectSignal(Ref<ArEffectDirector> effectDirector) override {
    OnActivateEffectSignal.Raise(std::move(effectDirector));
  }
};

}  // namespace miravo
