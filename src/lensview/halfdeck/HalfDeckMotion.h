#pragma once

#include <algorithm>

#include "platform/motion/tweens/Tween.h"
#include "platform/widgets/layout/RectTransform.h"

namespace miravo {

struct PointerEvent;

/// Where a half deck slides to, as its anchored y, and how.
struct HalfDeckDoAnimation {
  float targetHeight = 0;
  /// Seconds.
  float duration = 0;
  Ease ease = Ease::OutQuad;

  MIRAVO_FIELDS(targetHeight, duration, ease)
};

/// The drag rules that every half deck of the lens views follows, in anchored y of the sheet.
struct HalfDeckDragLimits {
  /// A drag released at or below it closes the sheet; above it the sheet snaps open again.
  float dragToCloseYThreshold = 0;
  float dragMin = 0;
  float dragMax = 0;

  float Held(float y) const { return std::clamp(y, dragMin, dragMax); }
  bool ClosesWhenReleasedAt(float y) const { return y <= dragToCloseYThreshold; }
};

/// Moves the sheet up or down with the finger, and holds it within the limits; x stays.
void FollowHalfDeckDrag(RectTransform& sheet, const PointerEvent& event,
                        const HalfDeckDragLimits& limits);

/// Slides the sheet from where it is to the motion's height; x stays. A slide that begins later
/// takes over the position; the earlier one still completes.
Tween SlideHalfDeck(RectTransform& sheet, const HalfDeckDoAnimation& motion);

}  // namespace miravo
