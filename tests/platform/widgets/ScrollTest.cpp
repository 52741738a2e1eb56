/*
 * Drives scroll views and carousels with simulated touches and checks where their content comes to
 * rest. The tests show small widget trees written as inline JSON, pull and lift a finger, let time
 * run, and then read the content's offset, its rectangle on the screen or the panel changes
 * reported meanwhile. The expected numbers rest on a screen of 400 by 400, except where a test
 * resizes it. Carousel tests subscribe after the tree is shown and collect the changes step by
 * step, so those of one step do not count towards the next.
 */
#include "platform/widgets/WidgetTest.h"
#include "platform/widgets/controls/Carousel.h"
#include "platform/widgets/controls/Toggle.h"

namespace miravo {
namespace {

using testing::Pair;

class Scrolling : public WidgetTest {
 protected:
  // The list's content is itself a button, so a pull on it begins on something that could also
  // take a click.
  Scrolling() {
    WriteFile("List.prefab", R"({"ScrollView": {"content": "Content"}, "children": [
      {"name": "Content", "RectTransform": {"anchor": "Top", "size": [0, 1400]}, "Button": {}}]})");
    WriteFile("Cell.prefab", R"({"RectTransform": {"size": [80, 80]}, "Button": {}})");
  }

  float Scrolled(std::string_view list = ".") const {
    return Get<ScrollView>(list)->Content()->AnchoredPosition().y;
  }

  Ref<Carousel> WatchCarousel() {
    Get<Carousel>()->OnPanelCentered.Add(
        &_listener, [this](int now, int before) { _centered.emplace_back(now, before); });
    return Get<Carousel>();
  }

  // Time has to run first, because lifting the finger only starts the move to the nearest panel.
  // Handing the collected pairs over leaves the list empty for the next step.
  std::vector<std::pair<int, int>> TakeCenteredAtRest() {
    RunFor(1s);
    return std::exchange(_centered, {});
  }

  std::vector<std::pair<int, int>> _centered;
};

TEST_F(Scrolling, ADragOnAButtonScrollsGlidesAndDoesNotClick) {
  Show(R"({"template": "List"})");
  Get<Button>("Content")->OnClick.Add(&_listener, [] { ADD_FAILURE() << "clicked"; });
  Vec2 reported;
  Get<ScrollView>()->OnValueChanged.Add(&_listener, [&](Vec2 position) { reported = position; });

  // The pull goes 30 sideways and 100 up, but only the upward part moves the content. Of its 1400
  // units 1000 lie outside the view, so 100 is a tenth of the way down, and the position, counted
  // from the bottom, is 0.9.
  Pull({200, 100}, {230, 200});
  EXPECT_NEAR(Scrolled(), 100, 0.01f);
  EXPECT_NEAR(reported.y, 0.9f, 1e-4f);
  EXPECT_EQ(OnScreen("Content").x, 0);
  Lift();
  RunFrames(20);
  const float glided = Scrolled();
  EXPECT_GT(glided, 200);

  // A new touch catches the gliding content, which then stays exactly where it was.
  Touch(TouchPhase::Began, {200, 200});
  RunFrames(5);
  EXPECT_EQ(Scrolled(), glided);
}

TEST_F(Scrolling, AFingerThatRestsBeforeLiftingThrowsNothing) {
  Show(R"({"template": "List"})");
  Pull({200, 100}, {200, 200});
  // The rest uses up the speed of the pull, so the content stays at the 100 units it was dragged.
  RunFor(0.3s);
  Lift();
  RunFor(1s);
  EXPECT_NEAR(Scrolled(), 100, 1);
}

TEST_F(Scrolling, TheEndsGiveHoldOrAreIgnored) {
  // Each case pulls 200 past the top end. Elastic yields 86.3 and springs back, Clamped does not
  // move, and Unrestricted keeps the full 200. Inertia is off so that lifting adds no motion of
  // its own.
  const std::tuple<const char*, float, float> cases[] = {
      {"Elastic", -86.3f, 0}, {"Clamped", 0, 0}, {"Unrestricted", -200, -200}};
  for (const auto& [movement, pulled, atRest] : cases) {
    Show(std::string(R"({"template": "List", "ScrollView": {"inertia": false, "movement": ")") +
         movement + "\"}}");
    Pull({200, 300}, {200, 100});
    EXPECT_NEAR(Scrolled(), pulled, 0.1f) << movement;
    Lift();
    RunFor(1s);
    EXPECT_EQ(Scrolled(), atRest) << movement;
  }
}

TEST_F(Scrolling, ShortContentRestsAtItsPivot) {
  Show(R"({"template": "List"})");
  Get<ScrollView>()->SetNormalizedPosition({0, 0});
  EXPECT_EQ(OnScreen("Content").y, 0);
  Get<RectTransform>("Content")->SetSize(kVertical, 100);
  RunFor(1s);
  // Content of 100 cannot fill the view of 400, so it returns to the top edge: 400 - 100 = 300.
  EXPECT_THAT(OnScreen("Content"), IsRect(0, 300, 400, 100));
}

TEST_F(Scrolling, PagesTurnSidewaysWhileTheirListsScrollUpwards) {
  Show(R"({"ScrollView": {"content": "Pages"}, "Carousel": {}, "children": [
    {"name": "Pages", "RectTransform": {}, "children": [
      {"name": "A", "template": "List"}, {"name": "B", "template": "List"}, {"name": "C", "Image": {}}]}]})");
  const auto carousel = WatchCarousel();
  // With 20 sideways and 100 up, the inner list takes this pull and the carousel stays on its
  // page.
  Pull({200, 100}, {180, 200});
  Lift();
  EXPECT_THAT(TakeCenteredAtRest(), IsEmpty());
  EXPECT_GT(Scrolled("Pages/A"), 100);

  Pull({300, 200}, {240, 210}, 4);
  Lift();
  EXPECT_THAT(TakeCenteredAtRest(), ElementsAre(Pair(1, 0))) << "a short flick";
  EXPECT_THAT(OnScreen("Pages/B"), IsRect(0, 0, 400, 400));
  EXPECT_EQ(Get<ScrollView>()->NormalizedPosition().x, 0.5f);
  EXPECT_EQ(carousel->Content().AnchoredPosition(),
            Vec2(200, 0) - carousel->Panel(1).AnchoredPosition());

  // This covers the same 60 units as the flick above, but with 60 instead of 4 as the last
  // argument it turns no page.
  Pull({300, 200}, {240, 200}, 60);
  Lift();
  EXPECT_THAT(TakeCenteredAtRest(), IsEmpty()) << "a short, slow pull";

  AppWide<Screen>().SetSize(1000, 400);
  RunFrames(2);
  EXPECT_THAT(OnScreen("Pages/B"), IsRect(0, 0, 1000, 400));
  EXPECT_THAT(TakeCenteredAtRest(), IsEmpty());
}

TEST_F(Scrolling, ACarouselIsFilledSteeredAndEmptiedByCode) {
  Show(R"({"ScrollView": {"content": "Cells"},
    "Carousel": {"spacing": 20, "startingPanel": 1, "nextButton": "Next", "pagination": "Dots"},
    "children": [
      {"name": "Cells", "RectTransform": {}},
      {"name": "Next", "RectTransform": {"anchor": "TopRight", "size": [20, 20]}, "Button": {}},
      {"name": "Dots", "RectTransform": {"anchor": "Bottom", "size": [9, 9]}, "children": [
        {"name": "Model", "active": false, "Toggle": {}},
        {"name": "0", "Toggle": {}}, {"name": "1", "Toggle": {}}, {"name": "2", "Toggle": {}}]}]})");
  const auto carousel = WatchCarousel();
  const auto fill = [&] {
    for (int count = 0; count < 5; ++count) {
      carousel->AddToBack(*Resources().Load<Template>("Cell"));
    }
  };
  fill();
  EXPECT_THAT(TakeCenteredAtRest(), IsEmpty());
  // Panels repeat every 80 + 20 = 100 units. Panel 1 starts in the centre at x = 160, so panel 2
  // begins at 260.
  EXPECT_THAT(ScreenRectOf(carousel->Panel(2)).value(), IsRect(260, 160, 80, 80));

  Tap("Next");
  EXPECT_THAT(TakeCenteredAtRest(), ElementsAre(Pair(2, 1)));
  EXPECT_TRUE(Get<Toggle>("Dots/2")->IsOn() && !Get<Toggle>("Dots/1")->IsOn());

  // An index past the end leads to the last panel, 4. The centred panel is still 2 right after the
  // call, and panel 3 is passed without a report.
  carousel->GoToPanel(99);
  EXPECT_EQ(carousel->CenteredPanel(), 2);
  EXPECT_THAT(TakeCenteredAtRest(), ElementsAre(Pair(4, 2)));

  Pull({100, 200}, {300, 200}, 120);
  Lift();
  EXPECT_THAT(TakeCenteredAtRest(), ElementsAre(Pair(3, 4), Pair(2, 3)));

  // The sixth removal finds no panel left and does nothing, as does going to panel 0 of none.
  for (int count = 0; count < 6; ++count) carousel->RemoveFromBack();
  EXPECT_EQ(carousel->PanelCount(), 0);
  carousel->GoToPanel(0);
  fill();
  EXPECT_THAT(TakeCenteredAtRest(), IsEmpty());
  EXPECT_THAT(ScreenRectOf(carousel->Panel(0)).value(), IsRect(160, 160, 80, 80));
}

TEST_F(Scrolling, AVerticalCarouselRunsDownwards) {
  Show(R"({"ScrollView": {"content": "Pages"}, "Carousel": {"vertical": true}, "children": [
    {"name": "Pages", "RectTransform": {}, "children": [
      {"name": "A", "Image": {}}, {"name": "B", "Image": {}}]}]})");
  WatchCarousel();
  EXPECT_THAT(OnScreen("Pages/B"), IsRect(0, -400, 400, 400));
  Pull({200, 100}, {200, 160}, 4);
  Lift();
  EXPECT_THAT(TakeCenteredAtRest(), ElementsAre(Pair(1, 0)));
  EXPECT_THAT(OnScreen("Pages/B"), IsRect(0, 0, 400, 400));
}

}  // namespace
}  // namespace miravo
