#include "content/localisation/LocalizedVideo.h"

#include "platform/device/Phone.h"
#include "platform/io/files/KeyPath.h"
#include "platform/media/video/VideoPlayer.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

void LocalizedVideo::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("key", key);
}

void LocalizedVideo::OnWake() {
  const auto player = Owner().GetComponent<VideoPlayer>();
  const std::string path = _localizationService->GetUrl(key);
  if (path == key) return;
  // The path comes from the server, so it must stay below the data path.
  player->OpenMedia(PathBelow(AppWide<Phone>().persistentDataPath, path), AutoPlay::No);
}

}  // namespace miravo
