#pragma once

#include "platform/media/codecs/MediaSource.h"
#include "platform/scene/assets/AssetLibrary.h"

namespace miravo {

/// How a frame is shared between two pictures: the colour and its transparency as a grey picture,
/// or the left eye's and the right eye's. The first of them is at the top or on the left.
enum class Packing { None, TopBottom, LeftRight };

/// What a video's file cannot say about itself.
struct MediaHints {
  Packing alphaPacking = Packing::None;
  Packing stereoPacking = Packing::None;

  void Fields(FieldList& fields) {
    fields("alphaPacking", alphaPacking);
    fields("stereoPacking", stereoPacking);
  }
};

/// A video that a template can name. It is the video's own file, or one that adds hints:
///
///     {"video": "Videos/Ghost.mp4", "alphaPacking": "LeftRight"}
///
/// The video is kept in memory, still compressed, so it can come from any library.
class MediaReference : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".media", ".mp4"};
  static constexpr bool kIsDispensable = true;
  static Ref<MediaReference> Load(const AssetFile& file);

  MediaReference(MediaSource source, MediaHints hints)
      : _source(std::move(source)), _hints(hints) {}

  const MediaSource& Source() const { return _source; }
  const MediaHints& Hints() const { return _hints; }

 private:
  MediaSource _source;
  MediaHints _hints;
};

}  // namespace miravo
