/*
 * Builds rectangles and layout groups from JSON on a 400 x 400 canvas and compares where they land
 * on the screen. The y axis points up, so something at the top has the larger y. Many tests then
 * change a size, a parent or the active state and check that the layout settles again.
 */
#include "platform/widgets/WidgetTest.h"
#include "platform/widgets/layout/AspectRatioFitter.h"
#include "platform/widgets/layout/Layout.h"

namespace miravo {
namespace {

using Layout = WidgetTest;

/// Wraps as a text does: the narrower, the higher.
class Paragraph : public Widget, public ILayoutElement {
  // The height depends on the width the rectangle has by then, so widths have to be laid out
  // first: 250 wide gives 4 lines and a height of 40, 100 wide gives 10 lines and 100.
  LayoutSize Measure(Axis axis) override {
    return {.preferred = axis == kHorizontal ? 1000 : 10 * std::ceil(1000 / GetRect().width)};
  }
};

TEST_F(Layout, ShorthandsPlaceARectangleAndSurviveCloning) {
  // Margins read left, top, right, bottom: [1, 2, 3, 4] leaves 400 - 1 - 3 = 396 by 400 - 2 - 4 =
  // 394, starting at (1, 4). Two values stand for the sides and for top and bottom.
  const std::pair<const char*, Rect> cases[] = {
      {R"({})", {0, 0, 400, 400}},
      {R"({"size": [100, 40]})", {150, 180, 100, 40}},
      {R"({"anchor": "Top", "size": [0, 40]})", {0, 360, 400, 40}},
      {R"({"size": [50, 40], "anchor": "BottomRight", "position": [-5, 5]})", {345, 5, 50, 40}},
      {R"({"margin": [1, 2, 3, 4]})", {1, 4, 396, 394}},
      {R"({"anchor": "Top", "size": [0, 40], "margin": [16, 8]})", {16, 352, 368, 40}},
      {R"({"anchorMin": [0.25, 0], "anchorMax": [0.25, 0.5], "size": [20, 0]})", {90, 0, 20, 200}},
  };
  for (const auto& [fields, expected] : cases) {
    const auto original = Show(std::string(R"({"RectTransform": )") + fields + "}");
    EXPECT_EQ(OnScreen("."), expected) << fields;
    _shown = Instantiate(*original, _canvas);
    EXPECT_EQ(OnScreen("."), expected) << fields;
  }
}

TEST_F(Layout, ARectangleAndItsTransformFollowEachOther) {
  Show(R"({"children": [
    {"name": "Dot", "active": false, "RectTransform": {"anchor": "TopLeft", "size": [10, 10]}}]})");
  const auto dot = Get<RectTransform>("Dot");
  EXPECT_EQ(dot->GetTransform().LocalPosition(), Vec3(-200, 200, 0));

  dot->GetTransform().SetLocalPosition({0, 0, 3});
  // The anchor is the parent's top left corner at (-200, 200), so its centre is (200, -200) away.
  EXPECT_EQ(dot->AnchoredPosition(), Vec2(200, -200));
  AppWide<Screen>().SetSize(600, 400);
  RunFrames();
  // The wider screen moves that corner to x = -300, and -300 + 200 = -100; the depth of 3 is kept.
  EXPECT_EQ(dot->GetTransform().LocalPosition(), Vec3(-100, 0, 3));

  // A NaN must not stick: the valid position set next has to place the rectangle properly again.
  dot->SetAnchoredPosition({NAN, 0});
  dot->SetAnchoredPosition({});
  EXPECT_THAT(OnScreen("Dot"), IsRect(0, 390, 10, 10));
}

TEST_F(Layout, AWidgetBringsOneRectangleEvenWhileAsleep) {
  Show(R"({"active": false, "Image": {}, "Button": {}, "RectTransform": {"size": [8, 8]}})");
  EXPECT_EQ(Instantiate(*_shown)->GetComponents<RectTransform>().size(), 1u);
  EXPECT_EQ(Get<RectTransform>()->Size(), Vec2(8, 8));
}

TEST_F(Layout, ARowSharesSurplusByFlexibilityAndShrinksTowardsTheLeast) {
  Show(
      R"({"HorizontalLayoutGroup": {"padding": 10, "spacing": 5, "alignment": "Left"}, "children": [
    {"name": "A", "RectTransform": {"size": [70, 20]}},
    {"name": "B", "LayoutElement": {"min": [20, 0], "preferred": [100, 0], "flexible": [1, 0]}},
    {"name": "C", "LayoutElement": {"preferred": [80, 0], "flexible": [3, 0]}},
    {"name": "Hidden", "active": false, "RectTransform": {"size": [500, 5]}},
    {"name": "Back", "LayoutElement": {"ignoreLayout": true}}]})");
  // Padding and spacing leave 370 for three children that prefer 70, 100 and 80. The surplus of
  // 120 is split 1 to 3, giving B 130 and C 170. Hidden and Back take no place in the row.
  EXPECT_THAT(OnScreen("A"), IsRect(10, 190, 70, 20));
  EXPECT_THAT(OnScreen("B"), IsRect(85, 10, 130, 380));
  EXPECT_THAT(OnScreen("C"), IsRect(220, 10, 170, 380));
  EXPECT_THAT(OnScreen("Back"), IsRect(0, 0, 400, 400));

  AppWide<Screen>().SetSize(200, 400);
  RunFrames();
  // Now 170 is left, halfway between the least total of 90 and the preferred 250, so B gets 20 +
  // 40 = 60 and C gets 40.
  EXPECT_THAT(OnScreen("B"), IsRect(85, 10, 60, 380));
  EXPECT_THAT(OnScreen("C"), IsRect(150, 10, 40, 380));

  Find("A")->SetParent(_canvas);
  EXPECT_THAT(OnScreen("../A"), IsRect(65, 190, 70, 20));
}

TEST_F(Layout, NestedGroupsFitWrappingContentWithinOneFrame) {
  // The JSON below names Paragraph, so it has to be registered first.
  AppWide<ComponentRegistry>().Add<Paragraph>();
  Show(R"({"RectTransform": {"anchor": "Top"}, "ContentSizeFitter": {},
    "VerticalLayoutGroup": {"spacing": 10}, "children": [
      {"name": "Cell", "HorizontalLayoutGroup": {}, "children": [
        {"name": "Icon", "RectTransform": {"size": [150, 30]}}, {"name": "Text", "Paragraph": {}}]}]})");
  EXPECT_THAT(OnScreen("."), IsRect(0, 360, 400, 40));

  const auto second = Instantiate(*Find("Cell"), _shown);
  second->GetTransform().SetLocalPosition({});
  // Lays out without waiting for a frame: two cells of 40 and a gap of 10 make 90.
  RebuildLayoutNow(*_shown);
  EXPECT_THAT(OnScreen("."), IsRect(0, 310, 400, 90));

  Get<RectTransform>("Cell/Icon")->SetSizeDelta({300, 30});
  RunFrames();
  // The first cell's text is now 100 wide and 100 high, so the clone's row starts 110 below the
  // top and its text ends at 290.
  EXPECT_THAT(OnScreen("Cell(Clone)/Text"), IsRect(150, 250, 250, 40));

  Find("Cell")->SetActive(false);
  RunFrames();
  EXPECT_THAT(OnScreen("."), IsRect(0, 360, 400, 40));
}

TEST_F(Layout, AGridWrapsAndAsksForItsRows) {
  Show(R"({"RectTransform": {"anchor": "Top"}, "ContentSizeFitter": {},
    "GridLayoutGroup": {"cellSize": [195, 50], "spacing": [10, 4]}, "children": [
      {"name": "A", "Image": {}}, {"name": "B", "Image": {}}, {"name": "C", "Image": {}}]})");
  EXPECT_THAT(OnScreen("B"), IsRect(205, 350, 195, 50));
  // Two cells and a gap fill 195 + 10 + 195 = 400 exactly, so C wraps; two rows need 50 + 4 + 50 =
  // 104.
  EXPECT_THAT(OnScreen("C"), IsRect(0, 296, 195, 50));
  EXPECT_THAT(OnScreen("."), IsRect(0, 296, 400, 104));
}

TEST_F(Layout, AspectModes) {
  const std::pair<const char*, Vec2> cases[] = {{"WidthControlsHeight", {100, 50}},
                                                {"HeightControlsWidth", {60, 30}},
                                                {"FitInParent", {400, 200}},
                                                {"EnvelopeParent", {800, 400}}};
  for (const auto& [mode, size] : cases) {
    Show(std::string(R"({"RectTransform": {"size": [100, 30]},
      "AspectRatioFitter": {"aspectRatio": 2, "mode": ")") +
         mode + "\"}}");
    // A ratio of 0 can't give a size, so the sizes from ratio 2 must remain, such as 100 x 50 from
    // the width.
    Get<AspectRatioFitter>()->SetAspectRatio(0);
    RunFrames();
    EXPECT_EQ(OnScreen(".").Size(), size) << mode;
  }
}

TEST_F(Layout, TheSafeAreaFollowsTheScreen) {
  Show(R"({"SafeArea": {}})");
  // The area changes after the widget is already up, so it has to follow the change and not just
  // read the area once.
  AppWide<Screen>().SetSafeArea({0, 20, 400, 340});
  EXPECT_THAT(OnScreen("."), IsRect(0, 20, 400, 340));
}

}  // namespace
}  // namespace miravo
