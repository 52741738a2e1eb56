/*
 * Registers the content components with the app-wide registry; a new one has to be added here
 * before scenes and templates can name it.
 */
#include "content/ContentComponents.h"

#include "content/localisation/LocalizedVideo.h"
#include "content/resources/UiComponent.h"
#include "content/tags/SceneObjectTag.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterContentComponents() {
  auto& registry = AppWide<ComponentRegistry>();
  registry.Add<LocalizedVideo>();
  registry.Add<UiComponent>();
  registry.Add<SceneObjectTag>();
}

}  // namespace miravo
