#include "platform/media/MediaComponents.h"

#include "platform/media/audio/AudioSource.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterMediaComponents() { AppWide<ComponentRegistry>().Add<AudioSource>(); }

}  // namespace miravo
