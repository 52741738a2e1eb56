#pragma once

#include <string>

#include "platform/scene/templates/Wiring.h"
#include "platform/widgets/controls/Selectable.h"
#include "platform/widgets/input/Key.h"
#include "platform/widgets/text/Text.h"

namespace miravo {

/// One line of text to edit. A tap gives it the keys, until Enter, Escape or a touch elsewhere.
/// "Widgets/InputField.prefab" is a ready one.
class InputField : public Selectable {
 public:
  /// With every change, typed or set.
  WiredEvent<const std::string&> OnValueChanged;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text);

  void OnPointerClick(const PointerEvent& event) override;
  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 protected:
  void OnClicked() override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  void SetFocused(bool isFocused);
  void Type(const std::string& typed);
  void Press(Key key);
  /// Positions count characters.
  void Replace(size_t start, size_t count, std::u32string_view replacement);
  void MoveCaret(size_t position);
  void ShowCaret();

  std::string _text;
  /// Fills a masked rectangle, in which it is moved sideways to keep the caret in view.
  Ref<Text> _label;
  /// Seen while there is no text.
  Ref<Graphic> _placeholder;
  /// A child of the label, anchored at the label's pivot.
  Ref<Graphic> _caret;

  bool _isFocused = false;
  size_t _caretPosition = 0;
  double _caretMovedAt = 0;
};

}  // namespace miravo
