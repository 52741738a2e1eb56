/*
 * Edits one line of text at a caret that counts characters, while the text is stored as UTF-8, so
 * an edit decodes it, changes it and encodes it again. Focus decides whether the field listens to
 * the app-wide input: gaining it adds the handlers, and losing it removes them. Typed and set text
 * both pass through SetText, which refreshes the label before it notifies. The caret's blinking
 * and the label's sideways shift are worked out anew in each late update with focus.
 */
#include "platform/widgets/controls/InputField.h"

#include "platform/core/loop/Clock.h"
#include "platform/widgets/canvas/ScreenSpace.h"
#include "platform/widgets/input/Input.h"
#include "platform/widgets/text/Characters.h"

namespace miravo {
namespace {

constexpr double kBlinkSeconds = 1;

}  // namespace

void InputField::SetText(std::string text) {
  if (!Assign(_text, text)) return;
  OnFieldsChanged();
  OnValueChanged.Raise(text);
}

void InputField::OnPointerClick(const PointerEvent& event) {
  Selectable::OnPointerClick(event);
  // The base call may just have given the focus through OnClicked, so the first tap places the
  // caret too.
  if (!_isFocused || !_label) return;
  const auto point = ScreenToLocal(_label->GetRectTransform(), event.position, event.camera);
  const size_t length = DecodeUtf8(_text).size();
  size_t position = 0;
  // Passes a character while its middle lies left of the tap. With pens at 0, 10 and 20, a tap at
  // 12 stops at position 1, as 10 + 20 is not below 24, and a tap at 16 goes on to 2.
  while (point && position < length &&
         _label->PenAt(position) + _label->PenAt(position + 1) < 2 * point->x) {
    ++position;
  }
  MoveCaret(position);
}

void InputField::Fields(FieldList& fields) {
  Selectable::Fields(fields);
  fields("text", _text);
  fields("label", _label);
  fields("placeholder", _placeholder);
  fields("caret", _caret);
  fields("onValueChanged", OnValueChanged);
}

void InputField::OnFieldsChanged() {
  // A shorter text may end before the caret, and Replace needs a start within the text.
  _caretPosition = std::min(_caretPosition, DecodeUtf8(_text).size());
  if (_placeholder) _placeholder->SetEnabled(_text.empty());
  if (_caret) _caret->SetEnabled(_isFocused);
  if (!_label) return;
  _label->SetWrap(false);
  _label->SetRichText(false);
  _label->SetText(_text);
}

void InputField::OnClicked() { SetFocused(true); }

void InputField::OnLateUpdate() {
  Selectable::OnLateUpdate();
  if (!AcceptsInput()) SetFocused(false);
  if (_isFocused && _label && _caret) ShowCaret();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  SetFocused(false);
}

void InputField::SetFocused(bool isFocused) {
  // Lets the handlers be added once per focus. Without it a second tap would add them again, and a
  // key would type twice.
  if (!Assign(_isFocused, isFocused)) return;
  if (_caret) _caret->SetEnabled(isFocused);
  Input& input = AppWide<Input>();
  if (isFocused) {
    input.OnText.Add(this, &InputField::Type);
    input.OnKeyDown.Add(this, &InputField::Press);
    input.OnFingerDown.Add(this, [this](const PointerEvent& event) {
      if (!event.pressed || !event.pressed->IsBelow(Owner())) SetFocused(false);
    });
  } else {
    input.OnText.RemoveAll(this);
    input.OnKeyDown.RemoveAll(this);
    input.OnFingerDown.RemoveAll(this);
    if (_label) _label->GetRectTransform().SetAnchoredPosition({});
  }
}

void InputField::Type(const std::string& typed) {
  std::u32string characters = DecodeUtf8(typed);
  // Keeps spaces whatever IsVisible says of them, and drops the other characters that it rejects.
  std::erase_if(characters, [](char32_t code) { return code != U' ' && !IsVisible(code); });
  Replace(_caretPosition, 0, characters);
}

void InputField::Press(Key key) {
  const size_t length = DecodeUtf8(_text).size();
  const bool isAtStart = _caretPosition == 0;
  // The position is unsigned, so at the start a step back would wrap around. With the caret at 3
  // this removes the character at index 2 and leaves the caret there.
  if (key == Key::Backspace && !isAtStart) Replace(_caretPosition - 1, 1, {});
  // At the end there is nothing to remove, so the text stays equal and SetText raises nothing.
  if (key == Key::Delete) Replace(_caretPosition, 1, {});
  if (key == Key::Left && !isAtStart) MoveCaret(_caretPosition - 1);
  if (key == Key::Right) MoveCaret(std::min(_caretPosition + 1, length));
  if (key == Key::Home) MoveCaret(0);
  if (key == Key::End) MoveCaret(length);
  if (key == Key::Enter || key == Key::Escape) SetFocused(false);
}

void InputField::Replace(size_t start, size_t count, std::u32string_view replacement) {
  // Moves the caret before the text changes. A handler of OnValueChanged may shorten the text, and
  // its clamp in OnFieldsChanged has to come after this move, or the caret would stay beyond the
  // end.
  MoveCaret(start + replacement.size());
  SetText(EncodeUtf8(DecodeUtf8(_text).replace(start, count, replacement)));
}

void InputField::MoveCaret(size_t position) {
  _caretPosition = position;
  _caretMovedAt = AppWide<Clock>().UnscaledTime();
}

void InputField::ShowCaret() {
  const double age = AppWide<Clock>().UnscaledTime() - _caretMovedAt;
  // Shown for the first half of each period. As MoveCaret restarts the age, the caret is visible
  // right after a move.
  _caret->FadeOpacity(std::fmod(age, kBlinkSeconds) < kBlinkSeconds / 2 ? 1 : 0, 0);
  const float x = _label->PenAt(_caretPosition);
  _caret->GetRectTransform().SetAnchoredPosition({x, 0});

  // As little sideways as keeps the caret in view, and never further than the text is long.
  RectTransform& label = _label->GetRectTransform();
  const float right = label.GetRect().Max().x - _caret->GetRect().width;
  const float furthest = std::min(0.f, right - _label->PenAt(SIZE_MAX));
  // With a label from 0 to 100, a caret 2 wide and a text 150 long, `right` is 98 and `furthest`
  // -52. A caret at 120 then shifts the label from 0 to -22, and one that goes back to 10 shifts
  // it to -10.
  float shift = std::max({label.AnchoredPosition().x, label.GetRect().x - x, furthest});
  shift = std::min({shift, right - x, 0.f});
  label.SetAnchoredPosition({shift, 0});
}

}  // namespace miravo
