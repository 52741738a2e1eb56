#include "platform/widgets/gestures/SelectByFinger.h"

#include "platform/scene/physics/Physics.h"
#include "platform/widgets/input/Input.h"

namespace miravo {

void FingerSelectable::Select(int finger) {
  if (_finger || !IsActiveAndEnabled()) return;
  _finger = finger;
  OnSelected.Raise();
}

void FingerSelectable::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("onSelected", OnSelected);
  fields("onDeselected", OnDeselected);
}

void FingerSelectable::OnLateUpdate() {
  const auto lifted = [this](const Finger& finger) {
    return finger.id == _finger && !finger.IsDown();
  };
  if (std::ranges::any_of(AppWide<Input>().Touches(), lifted)) Deselect();
}

void FingerSelectable::Deselect() {
  if (std::exchange(_finger, std::nullopt)) OnDeselected.Raise();
}

void SelectByFinger::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("camera", camera);
}

void SelectByFinger::OnUpdate() {
  for (const Finger& finger : AppWide<Input>().Touches()) {
    const auto eye = camera ? camera : Camera::Main();
    if (!eye || !finger.cameDown || finger.startedOnWidget) continue;
    const auto hit =
        AppWide<Physics>().Raycast(eye->ScreenPointToRay(finger.position - finger.delta));
    const auto selectable =
        hit ? hit->collider->Owner().GetComponentInParent<FingerSelectable>() : nullptr;
    if (selectable) selectable->Select(finger.id);
  }
}

}  // namespace miravo
