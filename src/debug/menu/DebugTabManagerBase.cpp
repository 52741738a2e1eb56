/*
 * Follows the debugger's toggle event from `Initialize` to `Dispose`. Each opening makes fresh
 * content from the template loaded once at the start and offers it to the new menu.
 */
#include "debug/menu/DebugTabManagerBase.h"

#include "debug/menu/DebugMenu.h"
#include "foundation/utilities/Logger.h"
#include "platform/scene/assets/FolderAssets.h"
#include "shell/composition/DiContainerSpawners.h"

namespace miravo {

DebugTabManagerBase::DebugTabManagerBase(Ref<ICustomDebugger> customDebugger,
                                         Ref<ISceneContextDiContainerSpawner> diContainerSpawner)
    : CustomDebugger(std::move(customDebugger)),
      DiContainerSpawner(std::move(diContainerSpawner)) {}

void DebugTabManagerBase::Initialize() {
  CustomDebugger->OnToggleDebugMenu().Add(this, &DebugTabManagerBase::SpawnContentPanel);
  ContentTemplate = Resources().Find<Template>(ContentTemplatePath());
}

void DebugTabManagerBase::Dispose() {
  // The debugger outlives the scene that this manager is bound in, so the handler has to be
  // removed here.
  CustomDebugger->OnToggleDebugMenu().Remove(this, &DebugTabManagerBase::SpawnContentPanel);
}

void DebugTabManagerBase::SpawnContentPanel(bool isOn) {
  // Closing needs no work, since the contents are destroyed with the menu.
  if (!isOn) return;
  if (!ContentTemplate) {
    return Logger::Error("DebugPanelManagerBase: Prefab is null. Ensure it is loaded correctly.");
  }
  const auto menu = CustomDebugger->DebugMenu();
  if (!menu) return;
  // Content without an `IDebugTab` component reaches the menu as a null tab, is refused and then
  // destroyed.
  const auto content = DiContainerSpawner->InstantiatePrefab(*ContentTemplate);
  content->SetName(ContentTemplate->Root().Name());
  // A content that the menu refuses would stay behind in the scene.
  if (!menu->RegisterDebugTab(content->GetComponent<IDebugTab>())) content->Destroy();
}

}  // namespace miravo
