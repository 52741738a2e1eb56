/*
 * Checks the lens carousels of the magic and the venue editions with the same small prefabs, the
 * component names being filled in for each. A shared fixture builds the carousel, fills it with
 * the filters of the tracked area and reads back the centred panel, the selected filter and the
 * border widths. Taps then show up as counted shots, recordings or half deck signals. StartArea
 * has to come before Fill, since the filters are taken from the area's model.
 */
#include "AreaWidgetsTest.h"
#include "lensview/areacarousel/RududAvurFilterCellController.h"
#include "lensview/areacarousel/RududAvurFilterController.h"
#include "lensview/areacarousel/SelvikFilterCellController.h"
#include "lensview/areacarousel/SelvikFilterController.h"
#include "platform/widgets/graphics/RoundedImage.h"

namespace miravo {
namespace {

/// A carousel of 100-unit cells; their borders are 1 (not centred), 2 (centred) and 3 (can shoot).
constexpr std::string_view kCarousel = R"({"name": "Lenses", "RectTransform": {"size": [300, 100]},
  "ScrollView": {"content": "Viewport/Content", "horizontal": true, "vertical": false},
  "Carousel": {}, "COMPONENT": {"_cellTemplate": "Cell.prefab"},
  "children": [{"name": "Viewport", "RectTransform": {}, "children": [
    {"name": "Content", "RectTransform": {}}]}]})";

constexpr std::string_view kCell = R"({"RectTransform": {"size": [100, 100]}, "RoundedImage": {},
  "Button": {}, "COMPONENT": {"_scanningMinBorderSize": 1, "_scanningMaxBorderSize": 2,
                        "_trackingBorderSize": 3}})";

/// The template with its component's name in place of COMPONENT.
std::string Naming(std::string_view text, std::string_view component) {
  // Replaces the first COMPONENT only, nine characters long. A text without it makes find return
  // npos, and replace then throws std::out_of_range.
  std::string named(text);
  named.replace(named.find("COMPONENT"), 9, component);
  return named;
}

template <class Controller>
class CarouselTest : public AreaWidgetsTest {
 protected:
  // The cell's file is written before the carousel is made, because the carousel names it as its
  // _cellTemplate.
  void Build(std::string_view carousel, std::string_view cell) {
    WriteFile("Cell.prefab", Naming(kCell, cell));
    WriteFile("Lenses.prefab", Naming(kCarousel, carousel));
    lenses = Made("Lenses")->template GetComponent<Controller>();
    Bus()->OnToggleHalfPanelSignal.Add(halfDeck.Get(), &Counter::Count);
  }
  void Fill() {
    lenses->Init(ValidFilters());
    RunFrames(3);
  }

  // Cells carry the id of their filter as object name, which is what makes this lookup work.
  Ref<SceneObject> Cell(const std::string& id) {
    return lenses->Owner().Find("Viewport/Content/" + id);
  }
  float Border(const std::string& id) {
    return Cell(id)->template GetComponent<RoundedImage>()->BorderWidth();
  }
  // In the order of the area's settings, so the position in the list is also the panel's index:
  // lumi 0, lanterns 1, fireworks 2.
  std::vector<float> Borders() { return {Border("lumi"), Border("lanterns"), Border("fireworks")}; }
  Carousel& Panels() { return *lenses->GetCarousel(); }
  // Sixty frames let the scroll come to rest, and the selection that follows from centring has
  // happened by then.
  void Centre(int index) {
    Panels().GoToPanel(index);
    RunFrames(60);
  }

  // Empty until Build has run, which the derived fixtures do in their constructors.
  Ref<Controller> lenses;
  Ref<Counter> halfDeck = Make<Counter>();
};

class MagicCarouselTest : public CarouselTest<RududAvurFilterController> {
 protected:
  MagicCarouselTest() { Build("RududAvurFilterController", "RududAvurFilterCellController"); }
};

class VenueCarouselTest : public CarouselTest<SelvikFilterController> {
 protected:
  VenueCarouselTest() { Build("SelvikFilterController", "SelvikFilterCellController"); }
};

TEST_F(MagicCarouselTest, MakesOneCellPerMagicAndCentresTheSecondWhileNothingIsSelected) {
  StartArea();
  Fill();
  EXPECT_EQ(Panels().PanelCount(), 3);
  std::vector<std::string> names;
  for (const auto& child : Panels().Content().Owner().Children()) names.push_back(child->Name());
  EXPECT_THAT(names, ElementsAre("lumi", "lanterns", "fireworks"));
  // With no selected filter to go to, panel 1 of 0 to 2 is centred, and that alone selects
  // nothing.
  EXPECT_EQ(Panels().CenteredPanel(), 1);
  EXPECT_EQ(Selected(), "");

  // Swiping to a cell selects its magic.
  Centre(2);
  EXPECT_EQ(Selected(), "fireworks");
  // The centred cell has 2 and not 3, because tracking has not been reported.
  EXPECT_THAT(Borders(), ElementsAre(1, 1, 2));

  // Every fill replaces the cells, and comes back on the selected magic.
  lenses->OnClose();
  Fill();
  EXPECT_EQ(Panels().PanelCount(), 3);
  EXPECT_EQ(lenses->Cells().size(), 3u);
  EXPECT_EQ(Panels().CenteredPanel(), 2);
}

TEST_F(MagicCarouselTest, TheCentredCellShootsOnlyWhileTrackedFacingTheEffectWithTheDeckClosed) {
  StartArea("lumi");
  Fill();
  EXPECT_EQ(Panels().CenteredPanel(), 0);
  // Cells made while not tracking: a centre tap toggles the half deck.
  Tap(*Cell("lumi"));
  EXPECT_EQ(halfDeck->count, 1);
  EXPECT_THAT(Borders(), ElementsAre(2, 1, 1));

  Report(ArTrackingState::Tracked);
  // No frame runs between the report and this check: the cells change their border as they hear
  // the status.
  EXPECT_THAT(Borders(), ElementsAre(3, 1, 1));
  Tap(*Cell("lumi"));
  EXPECT_EQ(_shots->taken, 1);
  // The same tap now starts a recording; the shot count stays at one and the deck is left alone.
  LensState()->SetCameraOperationType(CameraOperationType::RECORD_VIDEO);
  Tap(*Cell("lumi"));
  EXPECT_EQ(_recorder->starts, 1);
  EXPECT_EQ(halfDeck->count, 1);

  // With the half deck open the tap closes it, and the border still says that it could shoot.
  LensState()->IsShowingHalfDeck = true;
  Tap(*Cell("lumi"));
  EXPECT_EQ(halfDeck->count, 2);
  EXPECT_EQ(_recorder->starts, 1);
  EXPECT_THAT(Borders(), ElementsAre(3, 1, 1));
  LensState()->IsShowingHalfDeck = false;

  // The effect off to the left: the wider border, and a tap toggles the deck.
  _directions->effect = SignageDirection::Left;
  // The provider's value is set before the change is reported, so a cell that asks the provider on
  // hearing of it meets the new direction.
  Status()->ReportEffectDirectionChange(SignageDirection::Left);
  EXPECT_THAT(Borders(), ElementsAre(2, 1, 1));
  Tap(*Cell("lumi"));
  EXPECT_EQ(halfDeck->count, 3);
  EXPECT_EQ(_shots->taken, 1);
}

TEST_F(MagicCarouselTest, ATapOnAnotherCellSelectsItAtOnceAndThenCentresIt) {
  StartArea("lumi");
  Fill();
  Report(ArTrackingState::Tracked);
  Tap(*Cell("fireworks"));
  // Checked before any frame runs, while the scroll is still to come. The tap that selects a cell
  // does not also shoot.
  EXPECT_EQ(Selected(), "fireworks");
  EXPECT_THAT(Borders(), ElementsAre(1, 1, 3));
  EXPECT_EQ(_shots->taken, 0);
  EXPECT_EQ(halfDeck->count, 0);
  RunFrames(60);
  EXPECT_EQ(Panels().CenteredPanel(), 2);
  // The scroll from 0 to 2 passes lanterns at 1, which must not be left selected.
  EXPECT_EQ(Selected(), "fireworks");
}

TEST_F(MagicCarouselTest, CellsMadeWhileTrackedWaitForTheNextTrackingChange) {
  StartArea("lumi");
  Report(ArTrackingState::Tracked);
  // Filled after the report, so these cells have missed it and a tap still toggles the half deck.
  Fill();
  Tap(*Cell("lumi"));
  EXPECT_EQ(_shots->taken, 0);
  EXPECT_EQ(halfDeck->count, 1);
  // Reporting the same state again is enough: the cells hear it and take up the tracking.
  Report(ArTrackingState::Tracked);
  Tap(*Cell("lumi"));
  EXPECT_EQ(_shots->taken, 1);
}

TEST_F(MagicCarouselTest, ClosingTwiceRemovesNoMorePanelsThanThereAre) {
  StartArea("lumi");
  Fill();
  lenses->OnClose();
  lenses->OnClose();
  RunFrames();
  EXPECT_EQ(Panels().PanelCount(), 0);
  // A closed cell no longer hears the status, and a hidden carousel comes back centred.
  Report(ArTrackingState::Tracked);
  Fill();
  lenses->Owner().SetActive(false);
  // The selection changes while the carousel is hidden, so it has to move to panel 2 when it is
  // shown again.
  Status()->ReportFilterChange("fireworks");
  lenses->Owner().SetActive(true);
  RunFrames(60);
  EXPECT_EQ(Panels().CenteredPanel(), 2);
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(MagicCarouselTest, FillingAgainWithoutACloseStillReplacesTheCells) {
  StartArea("lumi");
  Fill();
  Fill();
  EXPECT_EQ(Panels().PanelCount(), 3);
  // The objects are counted as well as the panels: cells left behind by the first fill would make
  // six children.
  EXPECT_EQ(lenses->Owner().Find("Viewport/Content")->Children().size(), 3u);
  Centre(1);
  EXPECT_EQ(Selected(), "lanterns");
  EXPECT_THAT(Borders(), ElementsAre(1, 2, 1));
}

TEST_F(VenueCarouselTest, EveryTapPointsTheSignageAtItsMagic) {
  StartArea("lumi");
  Fill();
  Tap(*Cell("lumi"));
  Tap(*Cell("lanterns"));
  // The tap on lumi counts too, although lumi was already selected.
  EXPECT_THAT(_signage->shown, ElementsAre("lumi", "lanterns"));
  EXPECT_EQ(Selected(), "lanterns");
}

TEST_F(VenueCarouselTest, ItShootsWhileAnEffectPlaysAheadWhateverTheTracking) {
  StartArea("lumi");
  Fill();
  Tap(*Cell("lumi"));
  EXPECT_EQ(_shots->taken, 0);
  EXPECT_THAT(Borders(), ElementsAre(2, 1, 1));

  // Writing the flag raises nothing by itself. The report after it makes the cells look again, and
  // Scanning shows that tracking is not what lets them shoot.
  Status()->CurrentStatus()->IsPlayingEffect = true;
  Report(ArTrackingState::Scanning);
  EXPECT_THAT(Borders(), ElementsAre(3, 1, 1));
  Tap(*Cell("lumi"));
  EXPECT_EQ(_shots->taken, 1);
  // The half deck belongs to the magic edition.
  LensState()->IsShowingHalfDeck = true;
  Tap(*Cell("lumi"));
  EXPECT_EQ(_shots->taken, 2);
}

TEST_F(VenueCarouselTest, APanelWithoutAMagicIsLoggedAndClosingForgetsTheCells) {
  StartArea("lumi");
  Fill();
  // Three lenses give the indices 0 to 2, so 7 has no filter; the error is logged and the
  // selection stays as it was.
  Panels().OnPanelCentered.Raise(7, 0);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Could not find filter ID for index 7")));
  EXPECT_EQ(Selected(), "lumi");
  lenses->OnClose();
  EXPECT_TRUE(lenses->Cells().empty());
}

}  // namespace
}  // namespace miravo
