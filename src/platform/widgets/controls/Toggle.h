#pragma once

#include <vector>

#include "platform/scene/templates/Wiring.h"
#include "platform/widgets/controls/Selectable.h"

namespace miravo {

class Toggle;

/// Lets at most one of its toggles be on.
class ToggleGroup final : public Component {
 public:
  /// Whether a tap on the toggle that is on switches it off. Code always can.
  bool allowSwitchOff = false;

  void Fields(FieldList& fields) override;

 private:
  friend class Toggle;

  std::vector<Ref<Toggle>> _toggles;
};

/// A control that each tap switches on or off.
class Toggle : public Selectable {
 public:
  /// Of two toggles in a group, the one that goes off tells first.
  WiredEvent<bool> OnValueChanged;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool isOn) { Switch(isOn, true); }
  /// The others of the group go off silently too.
  void SetIsOnWithoutNotify(bool isOn) { Switch(isOn, false); }

  const Ref<ToggleGroup>& Group() const { return _group; }
  /// Joining switches nothing.
  void SetGroup(Ref<ToggleGroup> group);

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;
  void Methods(MethodList& methods) override;

 protected:
  void OnClicked() override;

 private:
  void Switch(bool isOn, bool notifies);
  void ShowState(float seconds);

  bool _isOn = false;
  /// Seen only while the toggle is on, and only while it is off.
  Ref<Graphic> _onGraphic;
  Ref<Graphic> _offGraphic;
  Ref<ToggleGroup> _group;
  Ref<ToggleGroup> _joinedGroup;
};

}  // namespace miravo
