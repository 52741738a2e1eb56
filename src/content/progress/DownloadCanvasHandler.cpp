/*
 * Looks up the panel root through an optional injection and destroys matching children by a
 * substring test, so a longer name such as "DownloadCanvas(Clone)" is caught too.
 */
#include "content/progress/DownloadCanvasHandler.h"

#include "content/resources/UiComponent.h"
#include "platform/scene/SceneObject.h"
#include "platform/widgets/layout/RectTransform.h"

namespace miravo {

void DownloadCanvasHandler::Inject(const Injector& inject) { inject.Optional(_uiComponent); }

void DownloadCanvasHandler::CleanDownloadCanvas() {
  if (!_uiComponent || !_uiComponent->PanelRoot) return;
  const auto children = _uiComponent->PanelRoot->Owner().Children();
  for (const Ref<SceneObject>& child : children) {
    if (child->Name().find(DownloadCanvasName) != std::string::npos) child->Destroy();
  }
}

}  // namespace miravo
