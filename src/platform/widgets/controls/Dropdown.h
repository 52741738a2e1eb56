#pragma once

#include <string>
#include <vector>

#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/text/Text.h"

namespace miravo {

/// Shows one of several options, and on a tap a list of them all, over the rest of its canvas.
/// "Widgets/Dropdown.prefab" is a ready one.
class Dropdown : public Selectable {
 public:
  /// The position of the option that is now chosen.
  WiredEvent<int> OnValueChanged;

  const std::vector<std::string>& Options() const { return _options; }
  /// Raises nothing, even if the value has to change to name one of them.
  void SetOptions(std::vector<std::string> options);

  int Value() const { return _value; }
  /// Both keep the value within the options.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);

  bool IsOpen() const { return static_cast<bool>(_popup); }

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 protected:
  void OnClicked() override;
  void OnDisable() override;

 private:
  void FillList(SceneObject& list);
  void PlaceList(SceneObject& list) const;
  void Choose(int value);
  void Close();

  std::vector<std::string> _options;
  int _value = 0;
  Ref<Text> _caption;
  /// An inactive child that hangs below the control, as high as the list may get. Its scroll view's
  /// content holds one toggle with a text, which is repeated for each option.
  Ref<SceneObject> _list;

  /// Covers the canvas, to close on a tap beside the list that it holds.
  Ref<SceneObject> _popup;
};

}  // namespace miravo
