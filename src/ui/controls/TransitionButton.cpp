#include "ui/controls/TransitionButton.h"

namespace miravo {

void TransitionButton::OnWake() {
  _button = Owner().GetComponent<Button>();
  if (_button) _button->OnClick.Add(this, &TransitionButton::OnClick);
}

void TransitionButton::OnClick() {
  for (const auto& animation : _animations) {
    if (!animation) continue;
    if (_reverse) {
      animation->PlayBackwards();
    } else {
      animation->PlayForward();
    }
  }
}

void TransitionButton::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_animations", _animations);
  fields("_reverse", _reverse);
}

}  // namespace miravo
