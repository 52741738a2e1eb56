#include "ar/ArComponents.h"

#include "ar/camera/CameraOrientationRotator.h"
#include "platform/scene/templates/ComponentRegistry.h"
#include "platform/tracking/session/TrackingComponents.h"

namespace miravo {

void RegisterArComponents() {
  RegisterTrackingComponents();
  AppWide<ComponentRegistry>().Add<CameraOrientationRotator>();
}

}  // namespace miravo
