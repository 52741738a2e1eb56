/*
 * Drives the panel for choosing a magic through prefabs written for the purpose: a carousel of
 * cards with a still and a video, and the Back, Help and Choose buttons. The fixture writes the
 * prefabs and preview clips first, a test then starts an area with or without a selected magic,
 * and Open shows the panel. Swipes and taps go in through the carousel and the buttons; the
 * results are read from the cards, the selection and the recorded reports and exits. Scrolling and
 * opening a clip take time, so tests run frames between an action and its checks.
 */
#include "AreaWidgetsTest.h"
#include "lensview/choosemagic/ChooseMagicUIPanel.h"
#include "lensview/choosemagic/RududAvurChooseMagicController.h"
#include "lensview/choosemagic/RududAvurMagicCellController.h"
#include "platform/device/Phone.h"
#include "platform/media/codecs/MovieEncoder.h"
#include "platform/media/video/VideoPlayer.h"
#include "platform/widgets/graphics/Image.h"

namespace miravo {
namespace {

/// The panel and its cards as the sample lays them out, reduced to what the code binds.
constexpr std::string_view kPanel = R"({"RectTransform": {"size": [400, 800]},
  "ChooseMagicUIPanel": {"BackButton": "Back", "HelpButton": "Help", "ChooseMagicButton": "Choose",
                         "ChooseMagicController": "Magics"},
  "children": [{"name": "Back", "Button": {}}, {"name": "Help", "Button": {}},
    {"name": "Choose", "Button": {}},
    {"name": "Magics", "RectTransform": {"size": [300, 400]},
     "ScrollView": {"content": "Viewport/Content", "horizontal": true, "vertical": false},
     "Carousel": {}, "RududAvurChooseMagicController": {"_cellTemplate": "Ui/Card.prefab"},
     "children": [{"name": "Viewport", "RectTransform": {}, "children": [
       {"name": "Content", "RectTransform": {}}]}]}]})";

// The helpers below look these objects up by name, so renaming one here breaks Video or
// ShowsStill. autoOpen is false, so a clip that a test finds open was opened by the card and not
// by the player on its own.
constexpr std::string_view kCard = R"({"RectTransform": {"size": [200, 400]},
  "RududAvurMagicCellController": {},
  "children": [{"name": "Container", "RectTransform": {}, "Button": {}, "children": [
    {"name": "PreviewImage", "RectTransform": {}, "Image": {}},
    {"name": "PreviewVideoGroup", "RectTransform": {}, "children": [
      {"name": "PreviewVideo", "VideoPlayer": {"autoOpen": false, "loop": true}}]}]}]})";

class ChooseMagicTest : public AreaWidgetsTest {
 protected:
  // The panel and its cards are loaded from these files, so they must be in place before a test
  // calls Open. "Intro" is the panel that the Help button is expected to bring up.
  ChooseMagicTest() {
    WriteFile("Ui/Choose.prefab", kPanel);
    WriteFile("Ui/Card.prefab", kCard);
    WritePanel("Intro");
    AppWide<Phone>().persistentDataPath = Folder() / "files";
    const auto previews = Folder() / "files/Download/magic/Asset/Previews";
    std::filesystem::create_directories(previews);
    // Lumi and fireworks get a clip and lanterns gets none, which makes lanterns the card that has
    // to stay on its still.
    for (const char* clip : {"Lumi.mp4", "Fireworks.mp4"}) {
      MovieEncoder encoder(previews / clip, {.width = 32, .height = 32});
      encoder.AddPicture(Bitmap(32, 32), Seconds(0));
      encoder.AddPicture(Bitmap(32, 32), Seconds(0.5));
      encoder.Finish();
    }
  }

  Ref<ChooseMagicUIPanel> Open() {
    Await(Ui()->ShowPanel(UiPanelType::CHOOSE_MAGIC_PANEL));
    RunFrames(3);
    return Ui()->CurrentPanel().As<ChooseMagicUIPanel>();
  }
  Ref<SceneObject> Panel() { return Ui()->CurrentPanel()->Owner(); }
  Carousel& Cards() { return *Panel()->Find("Magics")->GetComponent<Carousel>(); }
  // A card's object is named after its magic's id, so the id completes the path below Content. The
  // card must exist: call this after Open, with a magic of the started area.
  Ref<RududAvurMagicCellController> Card(const std::string& id) {
    return Panel()
        ->Find("Magics/Viewport/Content/" + id)
        ->GetComponent<RududAvurMagicCellController>();
  }
  Ref<VideoPlayer> Video(const std::string& id) {
    return Card(id)
        ->Owner()
        .Find("Container/PreviewVideoGroup/PreviewVideo")
        ->GetComponent<VideoPlayer>();
  }
  // Reads the still's own active flag, so the answer does not depend on whether the card around it
  // is shown.
  bool ShowsStill(const std::string& id) {
    return Card(id)->Owner().Find("Container/PreviewImage")->IsActiveSelf();
  }
  /// Which cards show their video, in order.
  std::vector<bool> Playing() {
    return {Card("lumi")->IsShowingVideo(), Card("lanterns")->IsShowingVideo(),
            Card("fireworks")->IsShowingVideo()};
  }
};

TEST_F(ChooseMagicTest, TheSelectedCardPlaysItsPreviewAndTheOthersShowTheirStills) {
  StartArea("lumi");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Cards().PanelCount(), 3);
  EXPECT_EQ(Cards().CenteredPanel(), 0);
  EXPECT_THAT(Playing(), ElementsAre(true, false, false));
  EXPECT_TRUE(Video("lumi")->IsMediaOpen());
  EXPECT_TRUE(Video("lumi")->IsPlaying());
  EXPECT_FALSE(ShowsStill("lumi"));
  EXPECT_TRUE(ShowsStill("lanterns"));
  EXPECT_TRUE(
      Card("lanterns")->Owner().Find("Container/PreviewImage")->GetComponent<Image>()->GetSprite());

  // Swiping on: the old card stops and shows its still, the new one opens its video.
  Cards().GoToPanel(2);
  // Sixty frames give the carousel time to reach the card and the new clip time to open.
  RunFrames(60);
  EXPECT_EQ(Selected(), "fireworks");
  EXPECT_THAT(Playing(), ElementsAre(false, false, true));
  EXPECT_TRUE(ShowsStill("lumi"));
  EXPECT_FALSE(Video("lumi")->IsPlaying());
  EXPECT_TRUE(Video("fireworks")->IsPlaying());

  // The magic without a video keeps its still even when chosen, and waits no longer than its card.
  Cards().GoToPanel(1);
  RunFrames(60);
  EXPECT_EQ(Selected(), "lanterns");
  EXPECT_THAT(Playing(), ElementsAre(false, false, false));
  EXPECT_TRUE(ShowsStill("lanterns"));

  // A card hidden and shown again takes up its preview.
  Cards().GoToPanel(0);
  RunFrames(60);
  Card("lumi")->Owner().SetActive(false);
  RunFrames();
  Card("lumi")->Owner().SetActive(true);
  RunFrames(2);
  EXPECT_TRUE(Video("lumi")->IsPlaying());
  // The panel is closed before the errors are taken, so that an error from taking it down while a
  // clip plays counts too.
  Await(Ui()->CloseTopPanel());
  RunFrames(3);
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(ChooseMagicTest, WithNothingSelectedTheSecondCardIsCentred) {
  StartArea();
  Open();
  // The centred card is lanterns, the one without a clip, so no card plays here.
  EXPECT_EQ(Cards().CenteredPanel(), 1);
  EXPECT_THAT(Playing(), ElementsAre(false, false, false));
}

TEST_F(ChooseMagicTest, TappingTheSelectedCardOrTheChooseButtonGoesToTheCamera) {
  StartArea("lumi");
  Open();
  // Another card is selected at once, and nothing closes.
  Tap(*Card("fireworks")->Owner().Find("Container"));
  EXPECT_EQ(Selected(), "fireworks");
  EXPECT_TRUE(_system->reports.empty());
  // The tap selects at once, but the carousel still has to scroll from the first card to the
  // third.
  RunFrames(60);
  EXPECT_EQ(Cards().CenteredPanel(), 2);

  // The selected card reports Active twice (carousel and card), then the panel closes.
  Tap(*Card("fireworks")->Owner().Find("Container"));
  EXPECT_THAT(_system->reports, ElementsAre(SystemState::Active, SystemState::Active));
  RunFrames(3);
  EXPECT_FALSE(Ui()->IsStacked(UiPanelType::CHOOSE_MAGIC_PANEL));

  // The choose button reports once and keeps the selection.
  _system->reports.clear();
  // The reports were cleared above because the two from the card's tap would otherwise be counted
  // with the button's one.
  Open();
  Tap(*Panel()->Find("Choose"));
  EXPECT_THAT(_system->reports, ElementsAre(SystemState::Active));
  RunFrames(3);
  EXPECT_FALSE(Ui()->IsStacked(UiPanelType::CHOOSE_MAGIC_PANEL));
  EXPECT_EQ(Selected(), "fireworks");
}

TEST_F(ChooseMagicTest, BackLeavesTheExperienceAndHelpOpensTheIntroduction) {
  StartArea("lumi");
  Open();
  Tap(*Panel()->Find("Back"));
  EXPECT_EQ(_edition->exits, 1);
  // Back records an exit but leaves the selection alone, and the panel stays up, which is why Help
  // can be tapped next.
  EXPECT_EQ(Selected(), "lumi");
  Tap(*Panel()->Find("Help"));
  RunFrames(3);
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Intro");
}

TEST_F(ChooseMagicTest, WithoutAnAreaTargetThereAreNoCardsButTheButtonsWork) {
  Start();
  Open();
  // Taking the errors also shows that opening the panel without an area target logs exactly one.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Current Area Target is null")));
  EXPECT_EQ(Cards().PanelCount(), 0);
  Tap(*Panel()->Find("Back"));
  EXPECT_EQ(_edition->exits, 1);
  Tap(*Panel()->Find("Choose"));
  // With no card to choose, the Choose button still reports Active.
  EXPECT_THAT(_system->reports, ElementsAre(SystemState::Active));
}

}  // namespace
}  // namespace miravo
