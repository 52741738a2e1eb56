#pragma once

#include <optional>

#include "platform/render/drawing/Camera.h"
#include "platform/widgets/layout/RectTransform.h"

namespace miravo {

/// The point of the rectangle's plane, in its own space, that is seen at a point of the screen
/// through `camera`, or with none on an overlay. None when the plane is not seen there.
std::optional<Vec2> ScreenToLocal(const RectTransform& rect, Vec2 screenPoint,
                                  const Ref<Camera>& camera);

/// The pixels around the rectangle as its canvas shows it, whether or not a mask hides them. None
/// when it is on no canvas, or not wholly in front of the camera.
std::optional<Rect> ScreenRectOf(const RectTransform& rect);

}  // namespace miravo
