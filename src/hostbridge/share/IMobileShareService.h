#pragma once

#include <string>

#include "platform/core/tasks/Event.h"

namespace miravo {

class Texture;

/// Opens the system's share sheet for a captured photo, a recorded video or a JSON text.
///
/// Each call returns at once. The outcome of a photo or a video comes through the event of its
/// kind when the sheet closes; a JSON text reports nothing.
class IMobileShareService {
 public:
  struct MediaShareParam {
    /// Only when the sheet reports that the item was shared; a dismissed sheet and an outcome
    /// that the sheet cannot tell are both false.
    bool isSuccessful = false;
    /// The app that received the item, as the sheet reports it; may be empty.
    std::string shareTarget;
  };

  virtual ~IMobileShareService() = default;

  virtual Event<const MediaShareParam&>& OnShareImageComplete() = 0;
  virtual Event<const MediaShareParam&>& OnShareVideoComplete() = 0;

  /// The video is shared under its own file name; `filename` is not used.
  virtual void ShareVideo(std::string existingMediaPath, std::string filename) = 0;
  /// The photo is always shared as "Image.png"; `filename` is not used.
  virtual void ShareImage(Ref<Texture> texture, std::string filename) = 0;
  /// Keeps the text as a file of the analytics history, named after the park's time, and shares
  /// it. Throws `IoError` when the file cannot be written.
  virtual void ShareAAJson(std::string json) = 0;
};

}  // namespace miravo
