#pragma once

#include <string_view>

#include "content/config/StoryBookConfig.h"
#include "hostbridge/analytics/AAHistories.h"
#include "hostbridge/analytics/AAManager.h"
#include "platform/core/tasks/Event.h"
#include "platform/inject/Service.h"

namespace miravo {

class IMobileShareService;
class UiComponent;

/// Wraps the relay in builds that debug analytics: keeps a history of every event with its time,
/// shows a notice for each, and exports the history through the share sheet.
class DebugAAManagerDecorator : public Service<IAAManager, IInitializable> {
 public:
  static constexpr std::string_view PrefabPath = "Prefabs/AA/AADebugUIManager";

  DebugAAManagerDecorator(Ref<AAManager> wrapped, Ref<IMobileShareService> shareService,
                          Ref<IStoryBookConfig> storyBookConfig, Ref<UiComponent> uiComponent);

  Event<ValueContent&> OnAnalyticEventFired;

  const AAHistories& GetAAHistories() const { return _histories; }

  void FireAnalyticEvent(ValueContent& value) override;
  /// Shares the history as a JSON file.
  void ExportHistories();

  /// Puts the debug screens under the panel root, once, and only while analytics are debugged.
  void Initialize() override;

 private:
  Ref<AAManager> _wrapped;
  Ref<IMobileShareService> _shareService;
  Ref<IStoryBookConfig> _storyBookConfig;
  Ref<UiComponent> _uiComponent;
  AAHistories _histories;
  bool spawnedPrefab = false;
};

}  // namespace miravo
