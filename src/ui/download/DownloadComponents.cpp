#include "ui/download/DownloadComponents.h"

#include "platform/scene/templates/ComponentRegistry.h"
#include "ui/download/BlankBgController.h"

namespace miravo {

void RegisterDownloadComponents() { AppWide<ComponentRegistry>().Add<BlankBgController>(); }

}  // namespace miravo
