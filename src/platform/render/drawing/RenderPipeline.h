#pragma once

#include <vector>

#include "platform/core/loop/AppWide.h"
#include "platform/core/tasks/Event.h"
#include "platform/render/drawing/Drawable.h"

namespace miravo {

class Light;

/// Knows what there is to draw, and lets components take part in a camera's render:
/// `AppWide<RenderPipeline>()`. It needs no GL.
class RenderPipeline {
 public:
  /// Around each render of each camera. A handler may change the projection and the culling.
  Event<Camera&> OnBeginCamera;
  Event<Camera&> OnEndCamera;

  /// Swaps the front and the back of every triangle, as a mirrored projection calls for.
  bool invertCulling = false;

 private:
  friend class Camera;
  friend class Drawable;
  friend class Light;
  friend class Renderer;

  std::vector<Camera*> _cameras;
  IntrusiveList<Drawable> _drawables;
  IntrusiveList<Light> _lights;
};

}  // namespace miravo
