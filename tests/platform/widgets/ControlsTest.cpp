/*
 * Drives buttons, toggles and sliders with simulated touches and checks the events they raise and
 * the looks they take on. Listeners write into local counters or lists, which also shows that a
 * silent change raises nothing. Several steps build on the state left by the step before, so their
 * order matters.
 */
#include "platform/render/pictures/PictureFiles.h"
#include "platform/widgets/WidgetTest.h"
#include "platform/widgets/canvas/CanvasGroup.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/controls/Toggle.h"

namespace miravo {
namespace {

using Controls = WidgetTest;
using enum TouchPhase;

TEST_F(Controls, AButtonClicksOnlyForAWholeTapWhileItAcceptsInput) {
  Show(R"({"CanvasGroup": {}, "children": [
    {"name": "Go", "RectTransform": {"size": [100, 40]},
     "Button": {"touchMargin": 10, "onClick": [{"target": "Sign", "method": "SetActive", "argument": true}]},
     "children": [{"name": "Sign", "active": false}]}]})");
  int clicks = 0;
  const auto button = Get<Button>("Go");
  button->OnClick.Add(&_listener, [&] { ++clicks; });
  // The button spans x 150 to 250; its touch margin of 10 stretches that to 260, so 255 still
  // counts.
  Tap({255, 200});
  EXPECT_EQ(std::exchange(clicks, 0), 1);
  EXPECT_TRUE(Find("Go/Sign")->IsActiveSelf());

  Pull({200, 200}, {200, 300});
  Lift();
  EXPECT_EQ(clicks, 0) << "lifted elsewhere";

  // Input must be accepted at the press as well as at the lift: allowing it again in between does
  // not revive the press.
  Get<CanvasGroup>()->interactable = false;
  Touch(Began, {200, 200});
  Get<CanvasGroup>()->interactable = true;
  Lift();
  EXPECT_EQ(clicks, 0) << "pressed while disabled";

  Touch(Began, {200, 200});
  button->SetInteractable(false);
  Lift();
  EXPECT_EQ(clicks, 0) << "disabled while pressed";

  button->SetInteractable(true);
  // Both fingers go down before either lifts, and the pair makes a single click.
  for (const TouchPhase phase : {Began, Ended}) {
    for (const int finger : {0, 1}) Touch(phase, {200, 200}, finger);
  }
  EXPECT_EQ(clicks, 1) << "two fingers";
}

TEST_F(Controls, LooksFadeAndSwapSprites) {
  WriteFile("Off.png", EncodePng(Bitmap(2, 2)));
  Show(R"({"Image": {}, "Button": {"pressedColor": "#000", "disabledSprite": "Off"}})");
  const auto image = Get<Image>();
  Touch(Began, {200, 200});
  RunFrames(2);
  // Two frames into the fade the tint is still between white and black.
  EXPECT_THAT(image->Tint().r, testing::AllOf(testing::Gt(0.1f), testing::Lt(0.9f)));
  RunFor(0.2s);
  EXPECT_EQ(image->Tint(), Color(0, 0, 0));

  // Hiding the button in mid press drops the pressed look at once, with no fade left to run.
  _shown->SetActive(false);
  Lift();
  _shown->SetActive(true);
  EXPECT_EQ(image->Tint(), Color());

  Get<Button>()->SetInteractable(false);
  RunFrames();
  EXPECT_EQ(image->MainTexture(), Resources().Load<Sprite>("Off")->GetTexture());
}

TEST_F(Controls, TogglesOfAGroupExcludeEachOther) {
  Show(R"({"ToggleGroup": {}, "HorizontalLayoutGroup": {"evenly": true}, "children": [
    {"name": "A", "Toggle": {"group": "..", "isOn": true, "onGraphic": "Tick"},
     "children": [{"name": "Tick", "Image": {}}]},
    {"name": "B", "Toggle": {}}]})");
  Get<Toggle>("B")->SetGroup(Get<ToggleGroup>());
  std::vector<std::string> seen;
  for (const char* name : {"A", "B"}) {
    Get<Toggle>(name)->OnValueChanged.Add(
        &_listener, [&, name](bool isOn) { seen.push_back(Format("{0} {1}", name, isOn)); });
  }

  Tap("B");
  // The second tap would leave the group with nothing on, so it is refused and raises no event.
  Tap("B");
  RunFor(0.2s);
  EXPECT_THAT(std::exchange(seen, {}), ElementsAre("A False", "B True"));
  EXPECT_EQ(Get<Image>("A/Tick")->Tint().a, 0);

  // Switching A on silently still turns B off, and B's change isn't reported either.
  Get<Toggle>("A")->SetIsOnWithoutNotify(true);
  EXPECT_FALSE(Get<Toggle>("B")->IsOn());
  Get<ToggleGroup>()->allowSwitchOff = true;
  Tap("A");
  EXPECT_THAT(seen, ElementsAre("A False"));
}

TEST_F(Controls, ASliderFollowsTheFingerWithinItsRange) {
  Show(R"({"RectTransform": {"size": [200, 20]},
    "Slider": {"minValue": 10, "maxValue": 20, "fill": "Fill", "handle": "Handle"}, "children": [
      {"name": "Fill", "Image": {}},
      {"name": "Handle", "RectTransform": {"size": [20, 20]}, "Image": {}}]})");
  const auto slider = Get<Slider>();
  std::vector<float> seen;
  slider->OnValueChanged.Add(&_listener, [&](float value) { seen.push_back(value); });

  // The slider runs from x = 100 to 300, so 150 is a quarter of the way: 10 + 0.25 * 10 = 12.5.
  Tap({150, 200});
  EXPECT_THAT(OnScreen("Fill"), IsRect(100, 190, 50, 20));
  EXPECT_THAT(OnScreen("Handle"), IsRect(140, 190, 20, 20));
  // Taking the handle off its centre moves nothing, and the smallest move then does.
  Pull({155, 200}, {157, 200}, 1);
  // The handle was held 5 off its centre, so moving by 2 added 2 / 200 * 10 = 0.1. Lifting far to
  // the right clamps to 20.
  Touch(Ended, {390, 20});
  slider->SetValueWithoutNotify(18);
  // The new range cuts 18 down to 15 and reports it, while the silent set before it adds no entry.
  slider->SetRange(0, 15);
  slider->SetInteractable(false);
  Tap({110, 200});
  EXPECT_THAT(seen, testing::Pointwise(testing::FloatNear(1e-3f), {12.5f, 12.6f, 20.0f, 15.0f}));
}

TEST_F(Controls, ASliderCanRunDownwardsInWholeNumbers) {
  Show(
      R"({"Slider": {"direction": "TopToBottom", "maxValue": 4, "wholeNumbers": true, "fill": "Fill"},
           "children": [{"name": "Fill", "Image": {}}]})");
  // The point is 120 below the top of 400, which gives 0.3 * 4 = 1.2, rounded to 1; the fill takes
  // the top quarter.
  Tap({200, 280});
  EXPECT_EQ(Get<Slider>()->Value(), 1);
  EXPECT_THAT(OnScreen("Fill"), IsRect(0, 300, 400, 100));
}

}  // namespace
}  // namespace miravo
