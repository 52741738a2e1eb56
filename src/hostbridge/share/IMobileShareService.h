#pragma once

#include <string>

#include "platform/core/tasks/Event.h"

namespace miravo {

class Texture;

/// The system's share sheet for photos, videos and exported JSON. Each call returns at once; how
/// a photo or video share ended comes through the event of its kind.
class IMobileShareService {
 public:
  struct MediaShareParam {
    /// True only when the sheet reports that the item was shared.
    bool isSuccessful = false;
    /// The receiving app as the sheet reports it; may be empty.
    std::string shareTarget;
  };

  virtual ~IMobileShareService() = default;

  virtual Event<const MediaShareParam&>& OnShareImageComplete() = 0;
  virtual Event<const MediaShareParam&>& OnShareVideoComplete() = 0;

  virtual void ShareVideo(const std::string& existingMediaPath, const std::string& filename) = 0;
  virtual void ShareImage(Ref<Texture> texture, const std::string& filename) = 0;
  /// Stores the text as a file of its own and shares that.
  virtual void ShareAAJson(const std::string& json) = 0;
};

}  // namespace miravo
