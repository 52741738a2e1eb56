#include "platform/widgets/gestures/DragToTranslate.h"

#include "platform/widgets/gestures/SelectByFinger.h"
#include "platform/widgets/input/Input.h"

namespace miravo {

void DragToTranslate::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("camera", camera);
}

void DragToTranslate::OnUpdate() {
  const auto selectable = Owner().GetComponentInParent<FingerSelectable>();
  Vec2 travel;
  float fingerCount = 0;
  for (const Finger& finger : AppWide<Input>().Touches()) {
    if (selectable ? selectable->SelectingFinger() != finger.id : finger.startedOnWidget) continue;
    travel += finger.delta;
    ++fingerCount;
  }

  const auto eye = camera ? camera : Camera::Main();
  if (!eye || travel == Vec2()) return;
  const Vec3 seen = eye->WorldToScreenPoint(GetTransform().Position());
  GetTransform().SetPosition(eye->ScreenToWorldPoint(seen + Vec3(travel / fingerCount, 0)));
}

}  // namespace miravo
