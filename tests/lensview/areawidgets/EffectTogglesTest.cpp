/*
 * Checks the rows of toggles that switch a filter's effects, in two kinds: one that starts with
 * nothing chosen and one that starts on the effect the area target has enabled. BuildRow writes a
 * cell prefab and a row prefab, joins a counter to the bus and returns the row. A test then shows
 * effects in it and flips toggles, and the counter's list of indices tells which effects were sent
 * and in what order. Replaced cells are destroyed a frame later, so tests look both before and
 * after a frame.
 */
#include <array>

#include "AreaWidgetsTest.h"
#include "lensview/effecttoggles/RududAvurEffectCellController.h"
#include "lensview/effecttoggles/RududAvurEffectGroupController.h"
#include "lensview/effecttoggles/SelvikEffectCellController.h"
#include "lensview/effecttoggles/SelvikEffectGroupController.h"
#include "platform/render/pictures/Sprite.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/graphics/Image.h"

namespace miravo {
namespace {

class EffectTogglesTest : public AreaWidgetsTest {
 protected:
  /// The row and its cell template, each with the component given.
  template <class Group>
  Ref<Group> BuildRow(std::string_view groupComponent, std::string_view cellComponent) {
    // The file takes the cell component's name, which is how the row below refers to it. Passing
    // some other component, as one test does with CanvasGroup, gives a cell without the controller
    // that the row expects. Doubled braces stand for single ones in the formatted text.
    WriteFile(Format("{0}.prefab", cellComponent),
              Format(R"({{"RectTransform": {{"size": [50, 50]}}, "Toggle": {{}},
      "{0}": {{}}, "children": [{{"name": "Image", "RectTransform": {{}}, "Image": {{}}}}]}})",
                     cellComponent));
    const std::string row = Format("{0}Row", cellComponent);
    // allowSwitchOff lets the group rest with no toggle on, the state in which a freshly shown row
    // starts when nothing is chosen for the visitor.
    WriteFile(row + ".prefab",
              Format(R"({{"RectTransform": {{}}, "ToggleGroup": {{"allowSwitchOff": true}},
      "{0}": {{"_cellTemplate": "{1}.prefab"}}}})",
                     groupComponent, cellComponent));
    // The counter listens before the row is shown, so a signal sent while showing is counted too.
    // Tests that count signals call BuildRow once.
    Bus()->OnChangeEffectSignal.Add(changes.Get(), &Counter::Note);
    return Made(row)->GetComponent<Group>();
  }

  std::vector<AreaTargetEffectJsonModel> Effects(const std::string& filterId) {
    return *ValidFilters().at(filterId)->ArEffects;
  }
  static Ref<Toggle> ToggleOf(const Ref<EffectToggleCell>& cell) { return cell->GetToggle(); }
  // Gives the states in the order of the cells, so position 1 is the toggle of the effect with
  // index 1.
  static std::vector<bool> States(const EffectToggleGroup& row) {
    std::vector<bool> on;
    for (const auto& cell : row.ShowingCells()) on.push_back(ToggleOf(cell)->IsOn());
    return on;
  }

  Ref<Counter> changes = Make<Counter>();
};

TEST_F(EffectTogglesTest, OneToggleAnEffectAndTheOneSwitchedOnIsSent) {
  StartArea("fireworks");
  const auto row = BuildRow<RududAvurEffectGroupController>("RududAvurEffectGroupController",
                                                            "RududAvurEffectCellController");
  row->ShowEffectToggleGroup(Effects("fireworks"));
  ASSERT_EQ(row->ShowingCells().size(), 3u);
  EXPECT_TRUE(row->Owner().IsActiveSelf());
  const std::array<std::string, 3> names{"Red", "Gold", "Blue"};
  for (int index = 0; index < 3; ++index) {
    const auto& cell = row->ShowingCells()[index];
    EXPECT_EQ(cell->Index(), index);
    // Each cell is named after its effect, so that a tap can find it.
    EXPECT_EQ(cell->Owner().Name(), names[index]);
    EXPECT_TRUE(cell->Owner().IsActiveSelf());
    EXPECT_TRUE(cell->Owner().Find("Image")->GetComponent<Image>()->GetSprite());
  }
  // No toggle is chosen for the visitor, and nothing is sent until one is switched on.
  EXPECT_THAT(States(*row), ElementsAre(false, false, false));
  EXPECT_THAT(changes->indices, IsEmpty());

  ToggleOf(row->ShowingCells()[2])->SetIsOn(true);
  // Switching on the first toggle makes the group switch off the third. Had that also been sent,
  // the list would hold a third entry besides 2 and 0.
  ToggleOf(row->ShowingCells()[0])->SetIsOn(true);
  EXPECT_THAT(States(*row), ElementsAre(true, false, false));
  // The toggle that the group switched off sent nothing.
  EXPECT_THAT(changes->indices, ElementsAre(2, 0));
}

TEST_F(EffectTogglesTest, ShowingAgainReplacesTheCellsAndHidingDestroysThem) {
  StartArea("fireworks");
  const auto row = BuildRow<RududAvurEffectGroupController>("RududAvurEffectGroupController",
                                                            "RududAvurEffectCellController");
  row->ShowEffectToggleGroup(Effects("fireworks"));
  // Held across the second showing, so that the test can still flip a toggle of the replaced row.
  const Ref<Toggle> old = ToggleOf(row->ShowingCells()[1]);
  row->ShowEffectToggleGroup(Effects("fireworks"));
  EXPECT_EQ(row->ShowingCells().size(), 3u);
  // An old cell is out of the row's group at once, and sends nothing while it waits to go.
  ToggleOf(row->ShowingCells()[0])->SetIsOn(true);
  // Were the old toggle still in the group, this would switch off the new first toggle and add a 1
  // to the list.
  old->SetIsOn(true);
  EXPECT_THAT(changes->indices, ElementsAre(0));
  EXPECT_THAT(States(*row), ElementsAre(true, false, false));
  RunFrames();
  // Once the frame has destroyed the old cell, the reference to its toggle reads as null. The
  // row's children are then the three new cells, not six.
  EXPECT_FALSE(old);
  EXPECT_EQ(row->Owner().Children().size(), 3u);

  row->HideEffectToggleGroup();
  RunFrames();
  EXPECT_FALSE(row->Owner().IsActiveSelf());
  EXPECT_TRUE(row->ShowingCells().empty());
  EXPECT_EQ(row->Owner().Children().size(), 0u);

  row->ShowEffectToggleGroup(Effects("fireworks"));
  ToggleOf(row->ShowingCells()[1])->SetIsOn(true);
  // The list goes from 0 straight to 1, so neither hiding the row nor showing it again sent
  // anything.
  EXPECT_THAT(changes->indices, ElementsAre(0, 1));
}

TEST_F(EffectTogglesTest, TheVenueRowSwitchesOnTheAreaTargetsEnabledEffect) {
  StartArea("fireworks");
  // The map goes from a filter's id to the index of its enabled effect: 1 is the second toggle.
  Area()->enabledEffects["fireworks"] = 1;
  const auto row = BuildRow<SelvikEffectGroupController>("SelvikEffectGroupController",
                                                         "SelvikEffectCellController");
  row->ShowEffectToggleGroup(Effects("fireworks"));
  EXPECT_THAT(States(*row), ElementsAre(false, true, false));
  // Switching it on shows that effect again from its start.
  EXPECT_THAT(changes->indices, ElementsAre(1));

  // Showing again with the effect already on still restarts it once.
  row->ShowEffectToggleGroup(Effects("fireworks"));
  EXPECT_THAT(changes->indices, ElementsAre(1, 1));
  ToggleOf(row->ShowingCells()[2])->SetIsOn(true);
  EXPECT_THAT(changes->indices, ElementsAre(1, 1, 2));
}

TEST_F(EffectTogglesTest, TheVenueRowNeedsAnAreaTargetAndACellComponent) {
  Start();
  auto row = BuildRow<SelvikEffectGroupController>("SelvikEffectGroupController",
                                                   "SelvikEffectCellController");
  // Two default effects are enough, since neither half of this test gets as far as a finished
  // cell.
  const std::vector<AreaTargetEffectJsonModel> effects(2);
  row->ShowEffectToggleGroup(effects);
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("Current trackable target is not a SelvikAreaTarget.")));
  // The row is switched on even though the missing area target keeps it empty.
  EXPECT_TRUE(row->Owner().IsActiveSelf());
  EXPECT_TRUE(row->ShowingCells().empty());

  // With an area target in place, the error that follows can come only from the cell prefab.
  Await(Tracking()->StartService<TestAreaTarget>());
  row = BuildRow<SelvikEffectGroupController>("SelvikEffectGroupController", "CanvasGroup");
  row->ShowEffectToggleGroup(effects);
  EXPECT_THAT(TakeErrors(), ElementsAre("Prefab CanvasGroup does not have the expected "
                                        "SelvikEffectCellController component.",
                                        HasSubstr("does not have the expected")));
  EXPECT_TRUE(row->ShowingCells().empty());
  RunFrames();
  // A cell made from the wrong prefab does not stay behind under the row; the frame before this
  // lets its removal finish.
  EXPECT_EQ(row->Owner().Children().size(), 0u);
}

}  // namespace
}  // namespace miravo
