/*
 * Loads a video asset, either directly from a video file's bytes or through a `.media` file, whose
 * `video` field names the file to fetch from the same library.
 */
#include "platform/media/video/MediaReference.h"

namespace miravo {

Ref<MediaReference> MediaReference::Load(const AssetFile& file) {
  MediaHints hints;
  if (!file.path.ends_with(".media")) {
    return Make<MediaReference>(MediaSource::Memory(file.path, file.bytes), hints);
  }

  std::string video;
  FieldList fields = FieldsOf(hints);
  fields("video", video);
  file.ReadFields(fields);
  auto bytes = file.library.ReadFile(video);
  if (!bytes) throw InvalidDataError(Format("{0}: there is no video at '{1}'.", file.path, video));
  return Make<MediaReference>(MediaSource::Memory(video, std::move(*bytes)), hints);
}

}  // namespace miravo
