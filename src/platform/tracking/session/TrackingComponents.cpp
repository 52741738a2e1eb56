/*
 * Adds both tracking components to the component registry; templates that name either rely on this
 * having run.
 */
#include "platform/tracking/session/TrackingComponents.h"

#include "platform/scene/templates/ComponentRegistry.h"
#include "platform/tracking/session/TargetObserver.h"
#include "platform/tracking/session/TrackingCamera.h"

namespace miravo {

void RegisterTrackingComponents() {
  AppWide<ComponentRegistry>().Add<TargetObserver, TrackingCamera>();
}

}  // namespace miravo
