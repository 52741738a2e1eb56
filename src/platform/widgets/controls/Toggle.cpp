#include "platform/widgets/controls/Toggle.h"

namespace miravo {

void ToggleGroup::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("allowSwitchOff", allowSwitchOff);
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
  _group = std::move(group);
  if (_group == _joinedGroup) return;
  if (_joinedGroup) std::erase(_joinedGroup->_toggles, Ref(this));
  _joinedGroup = _group;
  if (!_group) return;
  std::erase(_group->_toggles, nullptr);
  _group->_toggles.emplace_back(this);
}

void Toggle::Fields(FieldList& fields) {
  Selectable::Fields(fields);
  fields("isOn", _isOn);
  fields("onGraphic", _onGraphic);
  fields("offGraphic", _offGraphic);
  fields("group", _group);
  fields("onValueChanged", OnValueChanged);
}

void Toggle::OnFieldsChanged() {
  SetGroup(_group);
  ShowState(0);
}

void Toggle::Methods(MethodList& methods) {
  Selectable::Methods(methods);
  methods("SetIsOn", this, &Toggle::SetIsOn);
}

void Toggle::OnClicked() {
  const bool mustStayOn = _group && _group->IsEnabled() && !_group->allowSwitchOff;
  SetIsOn(!_isOn || mustStayOn);
}

void Toggle::Switch(bool isOn, bool notifies) {
  if (!Assign(_isOn, isOn)) return;
  ShowState(kFadeSeconds);
  if (isOn && _group && _group->IsEnabled()) {
    for (const auto& other : std::vector(_group->_toggles)) {
      if (other && other.Get() != this) other->Switch(false, notifies);
    }
  }
  if (notifies) OnValueChanged.Raise(isOn);
}

void Toggle::ShowState(float seconds) {
  if (_onGraphic) _onGraphic->FadeOpacity(_isOn ? 1 : 0, seconds);
  if (_offGraphic) _offGraphic->FadeOpacity(_isOn ? 0 : 1, seconds);
}

}  // namespace miravo
