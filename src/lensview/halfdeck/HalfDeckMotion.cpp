#include "lensview/halfdeck/HalfDeckMotion.h"

#include "platform/widgets/canvas/ScreenSpace.h"
#include "platform/widgets/input/PointerHandlers.h"

namespace miravo {

void FollowHalfDeckDrag(RectTransform& sheet, const PointerEvent& event,
                        const HalfDeckDragLimits& limits) {
  Vec2 position = sheet.AnchoredPosition();
  // The finger's travel in the space that the sheet is placed in, which a scaled canvas makes
  // other than screen pixels.
  if (const RectTransform* above = sheet.Above()) {
    const auto now = ScreenToLocal(*above, event.position, event.camera);
    const auto before = ScreenToLocal(*above, event.position - event.delta, event.camera);
    if (now && before) position.y += now->y - before->y;
  } else {
    position.y += event.delta.y;
  }
  position.y = limits.Held(position.y);
  sheet.SetAnchoredPosition(position);
}

Tween SlideHalfDeck(RectTransform& sheet, const HalfDeckDoAnimation& motion) {
  const Vec2 to(sheet.AnchoredPosition().x, motion.targetHeight);
  return Tween::To(sheet, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, to,
                   {.duration = motion.duration, .ease = motion.ease});
}

}  // namespace miravo
