#pragma once

#include <string_view>

#include "debug/menu/ICustomDebugger.h"
#include "platform/inject/Service.h"
#include "platform/scene/templates/Template.h"
#include "shell/composition/DiContainerSpawners.h"

namespace miravo {

/// Puts one tab into every debug menu that opens while its scene is loaded: it makes the tab's
/// content from a built-in template through the scene's container and registers it with the menu.
/// Bound in the storybook scene, under its interfaces and itself.
class DebugTabManagerBase : public Service<IInitializable, IDisposable> {
 public:
  DebugTabManagerBase(Ref<ICustomDebugger> customDebugger,
                      Ref<ISceneContextDiContainerSpawner> diContainerSpawner);

  /// Listens to the debugger and loads the content template.
  void Initialize() override;
  void Dispose() override;
  /// Registers a new content with the menu that has just opened; nothing when it closed.
  virtual void SpawnContentPanel(bool isOn);

 protected:
  virtual std::string_view ContentTemplatePath() const = 0;

  Ref<ICustomDebugger> CustomDebugger;
  Ref<ISceneContextDiContainerSpawner> DiContainerSpawner;
  Ref<Template> ContentTemplate;
};

}  // namespace miravo
