#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/config/AppConfigModels.h"
#include "platform/inject/Service.h"

namespace miravo {

/// What the lens view hands to the filter location map when it opens it.
struct FilterLocationParam {
  /// The lens whose map icon is highlighted; none or empty highlights none.
  std::optional<std::string> highlightArFilterId;
  /// The map comes in from the top rather than from the bottom.
  bool useTopDownAnimator = false;
};

/// What the media-preview service hands to the preview page when it opens it.
struct MediaPreviewParam {
  enum class MediaType : int32_t { IMAGE = 0, VIDEO = 1 };

  /// How the captured photo or video is laid out.
  LensOrientationType lensOrientation = LensOrientationType::Portrait;
  MediaType mediaType = MediaType::IMAGE;
};

/// The records that a screen writes before it opens another, and that the opened screen reads,
/// since the panel stack carries no data of its own. Each keeps its last value while the storybook
/// scene lives. A single instance of the storybook scene.
class UIStateService : public Service<> {
 public:
  miravo::FilterLocationParam FilterLocationParam;
  miravo::MediaPreviewParam MediaPreviewParam;
};

}  // namespace miravo
