/*
 * Adds the media components to the app-wide registry in one call; a component type missing from
 * this list is not registered here.
 */
#include "platform/media/MediaComponents.h"

#include "platform/media/audio/AudioSource.h"
#include "platform/media/capture/MovieCapture.h"
#include "platform/media/video/VideoApplyToMesh.h"
#include "platform/media/video/VideoPlayer.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterMediaComponents() {
  AppWide<ComponentRegistry>().Add<AudioSource, MovieCapture, VideoApplyToMesh, VideoPlayer>();
}

}  // namespace miravo
