#include "platform/render/RenderComponents.h"

#include "platform/render/drawing/Camera.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterRenderComponents() { AppWide<ComponentRegistry>().Add<Camera>(); }

}  // namespace miravo
