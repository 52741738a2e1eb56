/*
 * Feeds raw touches, keys and text into the app-wide input and checks which objects receive which
 * pointer events, and in what order. Handlers append readable lines to one shared list, and taking
 * the list empties it for the next step. Touches and keys gather until a frame runs, so what is
 * sent between two frames counts as one frame's input.
 */
#include "platform/widgets/WidgetTest.h"
#include "platform/widgets/controls/EventTrigger.h"
#include "platform/widgets/gestures/SelectByFinger.h"

namespace miravo {
namespace {

using enum TouchPhase;

/// Every kind, in the order in which a press that turns into a drag raises them.
constexpr PointerEventType kPointerEventTypes[] = {
    PointerEventType::PointerDown, PointerEventType::PointerUp, PointerEventType::PointerClick,
    PointerEventType::BeginDrag,   PointerEventType::Drag,      PointerEventType::EndDrag};

// Records pointer events as text such as "Outer Drag", with " canceled" added where the event says
// so.
class Pointers : public WidgetTest {
 protected:
  /// Notes the pointer events of the object, of the kinds up to `last`.
  void Watch(std::string_view path, PointerEventType last = PointerEventType::EndDrag) {
    const auto trigger = Find(path)->AddComponent<EventTrigger>();
    for (const PointerEventType type : kPointerEventTypes) {
      trigger->Add(
          type, &_listener, [this, type, name = std::string(path)](const PointerEvent& event) {
            _seen.push_back(Format("{0} {1}{2}", name, type, event.isCanceled ? " canceled" : ""));
          });
      // Handlers are added in the array's order, so stopping at PointerClick leaves the object
      // without any for dragging.
      if (type == last) break;
    }
  }

  // Label is what a finger hits in the middle, and its events climb to Inner. Inner listens to
  // presses and clicks but not to drags, which therefore go on to Outer.
  void ShowTwoLevels() {
    Show(R"({"children": [{"name": "Outer", "Image": {}, "children": [
      {"name": "Inner", "RectTransform": {"size": [100, 100]}, "children": [
        {"name": "Label", "Image": {}}]}]}]})");
    Watch("Outer");
    Watch("Outer/Inner", PointerEventType::PointerClick);
  }

  std::vector<std::string> TakeSeen() { return std::exchange(_seen, {}); }

  Input& _input = AppWide<Input>();
  std::vector<std::string> _seen;
};

TEST_F(Pointers, ATapWithinOneFrameIsNotLost) {
  ShowTwoLevels();
  _input.Touch(0, Began, {200, 200});
  _input.Touch(0, Ended, {202, 201});
  RunFrames();
  EXPECT_THAT(TakeSeen(), ElementsAre("Outer/Inner PointerDown", "Outer/Inner PointerUp",
                                      "Outer/Inner PointerClick"));
  // Both flags hold in the same frame, and the finger is still listed although it has lifted; the
  // next frame drops it.
  EXPECT_TRUE(_input.FingerCameDown() && _input.FingerWentUp());
  EXPECT_EQ(_input.TouchCount(), 1);
  RunFrames();
  EXPECT_EQ(_input.TouchCount(), 0);
}

// Once the finger moves far enough, Outer claims it as the nearest object that handles drags.
// Inner's press ends as canceled, so the lift brings no click.
TEST_F(Pointers, ADragTakesThePressFromAnObjectBelow) {
  ShowTwoLevels();
  Pull({200, 200}, {200, 230}, 1);
  Lift();
  EXPECT_THAT(TakeSeen(), ElementsAre("Outer/Inner PointerDown", "Outer/Inner PointerUp canceled",
                                      "Outer BeginDrag", "Outer Drag", "Outer EndDrag"));
}

TEST_F(Pointers, FingersAreIndependentAndAPauseCancelsThem) {
  ShowTwoLevels();
  // Starting at (20, 20) misses Inner, so Outer holds both the press and the drag of finger 0.
  Pull({20, 20}, {60, 20}, 1);
  Touch(Began, {200, 200}, 7);
  _input.KeyDown(Key::A);
  ASSERT_EQ(_input.TouchCount(), 2);
  EXPECT_EQ(_input.Touches()[0].phase, Stationary);
  EXPECT_EQ(_input.Touches()[1].id, 7);
  TakeSeen();

  AppWide<FrameLoop>().SetPaused(true);
  AppWide<FrameLoop>().SetPaused(false);
  // The pause has already ended this press, so the late lift raises nothing.
  Touch(Ended, {200, 200}, 7);
  EXPECT_THAT(TakeSeen(), ElementsAre("Outer PointerUp canceled", "Outer EndDrag canceled",
                                      "Outer/Inner PointerUp canceled"));
  EXPECT_FALSE(_input.IsKeyHeld(Key::A));
}

// Each round lets one kind of event destroy the whole tree and then throw. The tap reaches the
// first three kinds and the pull and lift the drag kinds. Exactly one error may remain, since no
// other handler is left to run after the first.
TEST_F(Pointers, AHandlerMayDestroyEverythingOrThrow) {
  for (const PointerEventType type : kPointerEventTypes) {
    ShowTwoLevels();
    for (const auto& trigger : _shown->GetComponentsInChildren<EventTrigger>()) {
      trigger->Add(type, &_listener, [this] {
        _shown->DestroyNow();
        throw InvalidOperationError("gone");
      });
    }
    Tap({200, 200});
    Pull({200, 200}, {200, 300}, 2);
    Lift();
    EXPECT_FALSE(_shown);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("gone")));
  }
}

TEST_F(Pointers, KeysAndTextArriveInOrder) {
  _input.OnKeyDown.Add(&_listener, [this](Key key) { _seen.push_back(EnumName(key)); });
  _input.OnText.Add(&_listener, [this](const std::string& text) { _seen.push_back(text); });
  _input.KeyDown(Key::Equals);
  _input.KeyUp(Key::Equals);
  _input.TypeText("é");
  _input.KeyDown(Key::Backspace);
  RunFrames();
  EXPECT_TRUE(_input.KeyWentDown(Key::Equals));
  EXPECT_TRUE(_input.KeyWentUp(Key::Equals));
  EXPECT_FALSE(_input.IsKeyHeld(Key::Equals));
  EXPECT_FALSE(_input.KeyWentUp(Key::Backspace));

  // The key is already held, so this is a repeat: the listener hears it again, but it doesn't
  // count as newly pressed.
  _input.KeyDown(Key::Backspace);
  RunFrames();
  EXPECT_FALSE(_input.KeyWentDown(Key::Backspace));
  _input.KeyUp(Key::Backspace);
  RunFrames();
  EXPECT_TRUE(_input.KeyWentUp(Key::Backspace));
  RunFrames();
  EXPECT_FALSE(_input.KeyWentUp(Key::Backspace));
  EXPECT_THAT(TakeSeen(), ElementsAre("Equals", "é", "Backspace", "Backspace"));
}

TEST_F(Pointers, AFingerSelectsAndMovesAnObjectUnlessAWidgetIsInTheWay) {
  const auto cover = Show(R"({"Image": {}})");
  _shown = Build(R"({"SelectByFinger": {}, "children": [
    {"name": "Eye", "PhysicsRaycaster": {},
     "Camera": {"isMain": true, "orthographic": true, "orthographicSize": 2}},
    {"name": "Toy", "Transform": {"position": [0, 0, 5]}, "BoxCollider": {},
     "FingerSelectable": {}, "DragToTranslate": {}}]})");
  Watch("Toy", PointerEventType::PointerDown);
  const auto position = [&] { return Find("Toy")->GetTransform().Position(); };
  // The first pull starts on Toy but the cover takes it; the second runs uncovered but starts
  // beside Toy. Neither may move it.
  for (const Vec2& from : {Vec2(200, 200), Vec2(20, 20)}) {
    Pull(from, {300, 200});
    Lift();
    EXPECT_EQ(position(), Vec3(0, 0, 5));
    cover->SetActive(false);
  }

  // An orthographic size of 2 shows 4 units on 400 pixels, so 100 pixels move Toy by 1.
  Pull({200, 200}, {300, 200});
  EXPECT_LT(glm::distance(position(), Vec3(1, 0, 5)), 1e-4f);
  EXPECT_EQ(Get<FingerSelectable>("Toy")->SelectingFinger(), 0);
  Lift();
  // Finger 0 is a valid selector, so "nobody" has to be an empty optional.
  EXPECT_EQ(Get<FingerSelectable>("Toy")->SelectingFinger(), std::nullopt);
  EXPECT_THAT(TakeSeen(), ElementsAre("Toy PointerDown"));
}

}  // namespace
}  // namespace miravo
