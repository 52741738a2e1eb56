/*
 * Operates an input field and a dropdown by taps and keys, and checks both the values they report
 * and what they show. Listeners collect the reported values over a whole test, so the final lists
 * also prove that nothing was reported in between. Typed text and keys are queued on the input and
 * take effect when frames run.
 */
#include "WidgetTest.h"
#include "platform/widgets/controls/Dropdown.h"
#include "platform/widgets/controls/InputField.h"

namespace miravo {
namespace {

using InputFieldTest = WidgetTest;

TEST_F(InputFieldTest, EditsCharactersWhileItHasTheFocus) {
  Show(R"({"template": "Widgets/InputField", "InputField": {"text": "一二"}})");
  const auto field = Get<InputField>();
  std::vector<std::string> values;
  field->OnValueChanged.Add(&_listener, [&](const std::string& text) { values.push_back(text); });
  Input& input = AppWide<Input>();
  input.TypeText("unheard");
  RunFrames();

  // The tap puts the caret between the two characters. The line break is dropped and the tag stays
  // plain text. The first Delete removes the last character, the second has nothing after it, and
  // Backspace after Home nothing before it. The later Backspaces take the first character and the
  // "b".
  Tap(OnScreen("Area").Min() + Vec2(18, 10));
  input.TypeText("<b>\n");
  for (const Key key : {Key::Delete, Key::Delete, Key::Home, Key::Backspace, Key::Right,
                        Key::Backspace, Key::End, Key::Left, Key::Backspace}) {
    input.KeyDown(key);
  }
  RunFrames();
  EXPECT_THAT(values, ElementsAre("一<b>二", "一<b>", "<b>", "<>"));

  Tap(Vec2(5, 5));
  input.TypeText("unheard");
  RunFrames();
  field->SetText("1.5");
  EXPECT_EQ(values.size(), 5);
  EXPECT_EQ(Get<Text>("Area/Text")->GetText(), "1.5");
}

class DropdownTest : public WidgetTest {
 protected:
  /// Near the bottom of the screen, inside a mask.
  DropdownTest() {
    Show(R"({"RectTransform": {"anchor": "Bottom", "size": [300, 60]}, "RectMask": {},
             "children": [{"template": "Widgets/Dropdown"}]})");
    _dropdown = Get<Dropdown>("Dropdown");
    _dropdown->SetOptions({"A", "B", "C"});
    _dropdown->OnValueChanged.Add(&_listener, [this](int value) { _choices.push_back(value); });
  }

  static void TapOption(std::string_view name) {
    const auto item = AppWide<SceneManager>().Find(name);
    Tap(ScreenRectOf(*item->GetComponent<RectTransform>()).value().Center());
  }

  Ref<Dropdown> _dropdown;
  std::vector<int> _choices;
};

TEST_F(DropdownTest, ATapOnAnOptionChoosesItAndOneBesideTheListDoesNot) {
  // Choosing C again closes the list but reports nothing, so three choices yield only 2 and 1.
  for (const std::string_view option : {"C", "C", "B"}) {
    Tap("Dropdown");
    TapOption(option);
    EXPECT_FALSE(_dropdown->IsOpen());
  }
  Tap("Dropdown");
  Tap(Vec2(5, 395));
  EXPECT_THAT(_choices, ElementsAre(2, 1));
  EXPECT_EQ(Get<Text>("Dropdown/Caption")->GetText(), "B");
  // A list left open under the canvas would count as a second child.
  EXPECT_EQ(_canvas->Children().size(), 1);
}

TEST_F(DropdownTest, ALongListOpensAtItsChoiceAndGoesWithItsControl) {
  std::vector<std::string> options(30);
  for (size_t index = 0; index < options.size(); ++index) options[index] = ToText(index);
  _dropdown->SetOptions(options);
  // The value lies beyond the 30 options. Option 28 can be tapped only if the list opens near its
  // end.
  _dropdown->SetValueWithoutNotify(99);
  Tap("Dropdown");
  TapOption("28");
  EXPECT_THAT(_choices, ElementsAre(28));

  Tap("Dropdown");
  _shown->Destroy();
  RunFrames();
  EXPECT_THAT(_canvas->Children(), IsEmpty());
}

}  // namespace
}  // namespace miravo
