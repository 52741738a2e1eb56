#pragma once

#include <string>

#include "ar/state/ArStatusData.h"
#include "ar/state/ISystemStateManager.h"
#include "platform/inject/Service.h"

namespace miravo {

class IArEffectHandler;
class IArStatusManager;
class ISystemStateManager;
class SceneObject;

/// What ties the selected magic to the live area target in the two area editions: it selects
/// filters, hands the area target to the effect handler, polls the effect direction every frame,
/// and hides the effect while the lens view's menu is up. A single instance of the storybook
/// scene. Main thread only.
class ArMagicTrackingService : public Service<IInitializable, ITickable, IDisposable> {
 public:
  ArMagicTrackingService(Ref<IArStatusManager> arStatusManager,
                         Ref<ISystemStateManager> systemStateManager,
                         Ref<IArEffectHandler> effectHandler);

  /// Nothing when the filter is selected already.
  void ChangeArMagic(const std::string& filterId);
  void SetCurrentAreaTarget(Ref<SceneObject> areaTarget);

  void Initialize() override;
  void Tick() override;
  void Dispose() override;

  // The rest is the implementation's.

 private:
  void OnSystemStateChanged(SystemState state, SystemState previous);
  void OnTrackingStateChanged(ArTrackingState state, ArTrackingState previous);
  void OnSelectedFilterChanged(std::string filterId, std::string previous);

  Ref<IArStatusManager> _arStatusManager;
  Ref<ISystemStateManager> _systemStateManager;
  Ref<IArEffectHandler> _effectHandler;
};

}  // namespace miravo
