#include "lensview/LensViewComponents.h"
#include "lensview/halfdeck/InformationHalfDeck.h"
#include "platform/motion/MotionComponents.h"
#include "platform/widgets/WidgetTest.h"
#include "platform/widgets/controls/Button.h"

namespace miravo {
namespace {

/// A sheet 200 high at the bottom of the screen, closed: its anchored y is 0 when open and -200
/// when closed. It is dragged by its handle, over a scrolling list.
constexpr std::string_view kSheet = R"(
  {"name": "Sheet", "active": false, "RectTransform": {"anchor": "Bottom", "size": [400, 200],
   "position": [0, -200]}, "children": [
    {"name": "Handle", "RectTransform": {"anchor": "Top", "size": [400, 40]}, "Image": {},
     "EventTrigger": {"entries": [{"type": "EndDrag"}, {"type": "Drag"}]}},
    {"name": "List", "RectTransform": {"anchor": "Bottom", "size": [400, 160]},
     "ScrollView": {"content": "Items"}, "children": [
      {"name": "Items", "RectTransform": {"anchor": "Top", "size": [0, 600]}}]}]})";

class InformationHalfDeckTest : public WidgetTest {
 protected:
  InformationHalfDeckTest() {
    RegisterMotionComponents();
    RegisterLensViewComponents();
  }

  /// A screen with the sheet, and the two buttons unless `withButtons` is false.
  void ShowDeck(bool withButtons) {
    const std::string buttons = withButtons ? R"(,
      {"name": "Fullscreen", "RectTransform": {"anchor": "TopLeft", "size": [60, 60]},
       "Image": {}, "Button": {}},
      {"name": "Close", "active": false, "RectTransform": {"anchor": "TopRight", "size": [60, 60]},
       "Image": {}, "Button": {}})"
                                            : "";
    const std::string wiring =
        withButtons ? R"(, "fullscreenButton": "Fullscreen", "closeButton": "Close")" : "";
    Show(Format(R"({{"name": "Screen", "RectTransform": {{}}, "children": [{0}{1}],
      "InformationHalfDeck": {{"_eventTrigger": "Sheet/Handle", "_rt": "Sheet",
        "_scrollRect": "Sheet/List", "onShowAnimation": {{"targetHeight": 0, "duration": 0.25}},
        "onCloseAnimation": {{"targetHeight": -200, "duration": 0.25, "ease": "InQuad"}}{2}}}}})",
                kSheet, buttons, wiring));
  }

  float SheetY() const { return Get<RectTransform>("Sheet")->AnchoredPosition().y; }
  bool IsShown(std::string_view path) const { return Find(path)->IsActiveSelf(); }

  /// Drags the handle by `dy` and holds it there.
  void DragHandle(float dy) {
    const Vec2 from = OnScreen("Sheet/Handle").Center();
    Pull(from, from + Vec2(0, dy));
  }
};

TEST_F(InformationHalfDeckTest, TheButtonsOpenAndCloseTheSheet) {
  ShowDeck(true);
  Tap("Fullscreen");
  EXPECT_TRUE(IsShown("Sheet"));
  EXPECT_FALSE(IsShown("Close"));
  RunFor(0.3s);
  EXPECT_EQ(SheetY(), 0);
  EXPECT_TRUE(IsShown("Close"));
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("button click toggle half deck"));

  Tap("Close");
  EXPECT_FALSE(IsShown("Close"));
  EXPECT_TRUE(IsShown("Sheet"));
  RunFor(0.3s);
  EXPECT_EQ(SheetY(), -200);
  EXPECT_FALSE(IsShown("Sheet"));

  // Switched off and on again, each button still acts once a tap.
  Get<InformationHalfDeck>()->SetEnabled(false);
  Tap("Fullscreen");
  RunFor(0.3s);
  EXPECT_FALSE(IsShown("Sheet"));
  Get<InformationHalfDeck>()->SetEnabled(true);
  Tap("Fullscreen");
  RunFor(0.3s);
  EXPECT_TRUE(IsShown("Sheet"));
  Tap("Fullscreen");
  RunFor(0.3s);
  EXPECT_FALSE(IsShown("Sheet"));
}

TEST_F(InformationHalfDeckTest, ASheetReleasedLowEnoughClosesAndOtherwiseSnapsOpen) {
  ShowDeck(false);
  struct Case {
    float dy;
    /// Where the sheet is held while the finger is down.
    float held;
    bool staysOpen;
  };
  for (const Case& c : {Case{-174, -174, true}, Case{-175, -175, false}, Case{200, 75, true},
                        Case{-600, -500, false}, Case{-120, -120, true}}) {
    SCOPED_TRACE(c.dy);
    Get<InformationHalfDeck>()->OpenHalfDeck();
    RunFor(0.3s);
    ASSERT_EQ(SheetY(), 0);

    DragHandle(c.dy);
    EXPECT_NEAR(SheetY(), c.held, 0.01);
    Lift();
    RunFor(0.3s);
    EXPECT_EQ(IsShown("Sheet"), c.staysOpen);
    EXPECT_EQ(SheetY(), c.staysOpen ? 0 : -200);
  }
}

}  // namespace
}  // namespace miravo
