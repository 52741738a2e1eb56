#pragma once

#include <string>

#include "platform/core/tasks/Callback.h"

namespace miravo {

class Texture;

enum class MediaKind { Image, Video };

/// The saver's own write permission for one kind of media.
enum class GalleryPermission {
  Granted,
  /// And the system will not ask again.
  Denied,
  /// Not decided yet: a request would show the system's dialog.
  ShouldAsk,
};

/// Puts photos and videos into albums of the phone's gallery. Callbacks come on the main thread,
/// in a later frame, and not at all once their owner is gone.
class IGallerySaver {
 public:
  virtual ~IGallerySaver() = default;

  virtual GalleryPermission CheckPermission(MediaKind kind) = 0;
  /// `answered` hears `ShouldAsk` when the visitor dismissed the dialog without deciding.
  virtual void RequestPermission(MediaKind kind, Callback<void(GalleryPermission)> answered) = 0;

  /// Encodes the picture as its file name's extension says. `completed` hears whether it was
  /// saved and the saved file's path; `failed` hears why it could not be.
  virtual void SaveImage(Ref<Texture> texture, const std::string& album,
                         const std::string& fileName,
                         Callback<void(bool, const std::string&)> completed,
                         Callback<void(const std::string&)> failed) = 0;
  /// Copies an existing file into the album; the file itself stays where it is.
  virtual void SaveVideo(const std::string& existingPath, const std::string& album,
                         const std::string& fileName,
                         Callback<void(bool, const std::string&)> completed) = 0;
};

}  // namespace miravo
