#pragma once

#include <optional>

#include "platform/core/base/IntrusiveList.h"
#include "platform/render/drawing/DrawContext.h"

namespace miravo {

/// Who draws a drawable, and when.
///
/// A camera draws by queue, then by sorting order, and then by distance: transparent things from
/// far to near, the others from near to far. Ties go by the order in which they were shown.
struct DrawPlace {
  /// Drawn on the screen after all cameras, and by none of them.
  bool isOverlay = false;
  /// Drawn by the cameras whose culling mask has this layer...
  int layer = 0;
  /// ...or, if this is set, by this camera alone.
  const Camera* onlyCamera = nullptr;

  RenderQueue queue = RenderQueue::Transparent;
  int sortingOrder = 0;
  /// In the world. The distance is measured to it.
  Vec3 center;
  /// With a radius about the centre, the drawable is left out while it is out of view.
  std::optional<float> radius;
};

/// Something that appears in the picture from `Show` until `Hide` or its destruction. A component
/// calls the two from its enable and disable hooks.
class Drawable : public ListLink {
 public:
  virtual ~Drawable() = default;

  /// Asked anew for every camera, and for the overlays.
  virtual DrawPlace Place() const = 0;
  /// What it throws is logged. It must not destroy drawables.
  virtual void Draw(DrawContext& context) = 0;

 protected:
  void Show();
  void Hide() { Unlink(); }
};

}  // namespace miravo
