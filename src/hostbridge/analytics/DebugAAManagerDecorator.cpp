/*
 * Records each event before passing it to the wrapped relay, and sets up the debug screens. A
 * fired event goes through wildcard replacement, the listeners, the history and then the relay, in
 * that order. Initialize ties the screens to this object, and ExportHistories hands the collected
 * history to the share service as JSON.
 */
#include "hostbridge/analytics/DebugAAManagerDecorator.h"

#include "content/resources/UiComponent.h"
#include "hostbridge/analytics/AADebugScreens.h"
#include "hostbridge/share/IMobileShareService.h"
#include "platform/core/loop/Clock.h"
#include "platform/inject/Scopes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/scene/templates/Template.h"
#include "platform/widgets/layout/RectTransform.h"
#include "shell/settings/AppSymbols.h"

namespace miravo {

DebugAAManagerDecorator::DebugAAManagerDecorator(Ref<AAManager> wrapped,
                                                 Ref<IMobileShareService> shareService,
                                                 Ref<IStoryBookConfig> storyBookConfig,
                                                 Ref<UiComponent> uiComponent)
    : _wrapped(std::move(wrapped)),
      _shareService(std::move(shareService)),
      _storyBookConfig(std::move(storyBookConfig)),
      _uiComponent(std::move(uiComponent)) {}

void DebugAAManagerDecorator::FireAnalyticEvent(ValueContent& value) {
  // The relay does this again, but the listeners and the history come before it and would
  // otherwise get the raw tokens.
  value.ReplaceWildcards(_storyBookConfig->Wildcards());
  OnAnalyticEventFired.Raise(value);
  // Example: 16:30 UTC on 14 August is stored as 00:30 on 15 August.
  _histories.InsertHistory(value, AppWide<Clock>().UtcNow() + std::chrono::hours(8));
  _wrapped->FireAnalyticEvent(value);
}

void DebugAAManagerDecorator::ExportHistories() { _shareService->ShareAAJson(_histories.ToJson()); }

void DebugAAManagerDecorator::Initialize() {
  if (!AppSymbols::DebugSymbols().DEBUG_ADOBE_ANALYTICS || spawnedPrefab) return;
  // The screens outlive a storybook; the next one's relay takes over those that are there.
  Ref<AADebugEntryPoint> entryPoint = AppWide<SceneManager>().FindComponent<AADebugEntryPoint>();
  if (!entryPoint) {
    const auto stored = Resources().Load<Template>(PrefabPath);
    const Ref<SceneObject> screens =
        AppWide<Scopes>().Project()->Instantiate(*stored, &_uiComponent->PanelRoot->Owner());
    entryPoint = screens->GetComponent<AADebugEntryPoint>();
  }
  // Setup also runs for screens found in the scene, which would otherwise stay tied to the earlier
  // relay.
  entryPoint->Setup(*this);
  spawnedPrefab = true;
}

}  // namespace miravo
