#pragma once

#include <string>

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
};

}  // namespace miravo
