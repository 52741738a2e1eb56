#pragma once

#include <optional>
#include <string>

#include "platform/core/tasks/Event.h"

namespace miravo {

class Texture;

/// Saves captured photos and finished videos into an album of the phone's gallery.
///
/// A save returns at once. Its outcome comes through the event of its kind of media, perhaps only
/// after a permission dialog; when the visitor dismisses the dialog of an Android photo or of an
/// iOS video, it does not come at all, and the visitor may simply try again.
class IMobileGalleryService {
 public:
  struct MediaSaveParam {
    bool isSuccessful = false;
    /// The saved file as the gallery reports it; none when the save was refused before it began.
    std::optional<std::string> path;
  };

  virtual ~IMobileGalleryService() = default;

  virtual Event<const MediaSaveParam&>& OnSaveImageComplete() = 0;
  virtual Event<const MediaSaveParam&>& OnSaveVideoComplete() = 0;

  /// Copies the file; it stays where it is.
  virtual void SaveVideo(std::string existingMediaPath, std::string albumName,
                         std::string filename) = 0;
  /// Encodes the picture as the file name's extension says.
  virtual void SaveImage(Ref<Texture> texture, std::string albumName, std::string filename) = 0;
};

}  // namespace miravo
