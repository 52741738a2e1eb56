/*
 * Checks how the panel manager loads, stacks, ticks and closes panels, and how it treats the
 * loading panel and the download canvases apart from that stack. Tests write templates, call
 * `Start`, open panels and then compare the journal of hooks, the log and the objects below the
 * "Panels" and "Loading" roots. The `Take` helpers hand over what was noted so far and empty it,
 * so each check covers what happened since the last one. Tasks begin to run when the call is made,
 * which lets a test look at the state before it awaits them.
 */
#include "ui/UiTest.h"

namespace miravo {
namespace {

class UIManagerTest : public UiTest {
 protected:
  // These are plain defaults. A test may write a template again under the same name, as long as it
  // does so before that panel is shown.
  UIManagerTest() {
    for (const auto name : {"Landing", "Intro", "Permission", "Loading", "Error"}) {
      WritePanel(name);
    }
  }

  /// Shows the panels of these types, one after the other.
  void Stack(std::initializer_list<UiPanelType> types) {
    // Each panel is awaited before the next is asked for, so the last type given ends on top. The
    // journal and the info log are then emptied.
    for (const UiPanelType type : types) Await(Ui()->ShowPanel(type));
    TakeJournal();
    TakeLog(LogLevel::Info);
  }
};

TEST_F(UIManagerTest, ShowAwaitsTheTopsLeaveBeforeLoadingAndPushesOnlyOnceOpen) {
  // Two frames per hook keep the tasks unfinished long enough for the steps in between to be seen.
  WritePanel("Landing", R"({"frames": 2})");
  WritePanel("Intro", R"({"frames": 2})");
  Start();
  const auto landing = Ui()->ShowPanel(UiPanelType::LANDING_PAGE);
  EXPECT_FALSE(landing.IsDone());
  // The landing panel's open is still running, so nothing is on the stack yet, and asking for the
  // current panel logs the error that is taken next.
  EXPECT_EQ(Ui()->CurrentPanel(), nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre("No panel is currently open"));
  Await(landing);
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Landing");

  // The last argument is handed to the panel's setup, which shows up as "Intro:Setup:hello" ahead
  // of its open.
  Await(Ui()->ShowPanel(UiPanelType::INTRODUCTION_PAGE, false, std::string("hello")));
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Intro");
  EXPECT_THAT(TakeJournal(),
              ElementsAre("load:Ui/Landing", "Landing:OnOpen", "Landing:OnLeaveForeground",
                          "load:Ui/Intro", "Intro:Setup:hello", "Intro:OnOpen"));
  EXPECT_THAT(Below("Panels"), ElementsAre("Landing", "Intro"));

  // The re-entry is awaited, the close is not.
  const auto close = Ui()->CloseTopPanel();
  // Both hooks have begun before anything is awaited. "Intro:Closed" is still missing because that
  // close takes two frames.
  EXPECT_THAT(TakeJournal(), ElementsAre("Intro:OnClose", "Landing:OnReEnterForeground"));
  Await(close);
  // Three frames outlast the two that the close needs.
  RunFrames(3);
  EXPECT_THAT(TakeJournal(), ElementsAre("Intro:Closed"));
  EXPECT_THAT(Below("Panels"), ElementsAre("Landing"));
  EXPECT_THAT(TakeLog(LogLevel::Info), testing::IsSupersetOf({"[UIManager] CloseTopPanel: Intro",
                                                              "[UIManager] Re-entering panel: "
                                                              "Landing"}));
}

TEST_F(UIManagerTest, AShownNameIsNotShownTwiceUnlessEachMaySeveralTimes) {
  Start();
  Stack({UiPanelType::LANDING_PAGE});
  Await(Ui()->ShowPanel(UiPanelType::LANDING_PAGE));
  Await(Ui()->ShowPanel(UiPanelType::LANDING_PAGE, true));
  // One such line is enough for this check. That neither call added a panel follows from the
  // single "Landing" in the next check of the hierarchy.
  EXPECT_THAT(TakeLog(LogLevel::Info),
              Contains("Panel 'Landing' already exists in the stack. Ignoring duplicate show "
                       "request."));

  // Each error panel is another, with the count of panels under it.
  Await(Ui()->ShowErrorPanel(ErrorMessage()));
  // The first error panel lies over one panel and gets the id "Error_1", the second lies over two
  // and gets "Error_2". Their objects are both still called "Error".
  Await(Ui()->ShowErrorPanel(ErrorMessage()));
  EXPECT_THAT(Below("Panels"), ElementsAre("Landing", "Error", "Error"));
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Error_2");
  TakeJournal();

  // Takes away the upper error panel alone, and the other error panel is what gets re-entered.
  Ui()->CloseErrorPanel();
  EXPECT_THAT(TakeJournal(), ElementsAre("Error_2:OnClose", "Error_1:OnReEnterForeground"));
  EXPECT_THAT(Below("Panels"), ElementsAre("Landing", "Error"));
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Error_1");
}

TEST_F(UIManagerTest, ClosesDownToANameOrAllOfThemAndNothingForANameNotStacked) {
  Start();
  Stack({UiPanelType::LANDING_PAGE, UiPanelType::INTRODUCTION_PAGE, UiPanelType::PERMISSION_PAGE});

  Await(Ui()->ClosePanelByName("Nowhere"));
  EXPECT_THAT(TakeJournal(), IsEmpty());

  // A part of the id is enough, and the panel below is re-entered.
  Await(Ui()->ClosePanelByName("ntr"));
  // "ntr" matches "Intro", so the panel above it goes first and then the match itself. "Intro" is
  // not re-entered in between; that happens just for the panel that stays.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("Permission:OnClose", "Intro:OnClose", "Landing:OnReEnterForeground"));
  EXPECT_THAT(Below("Panels"), ElementsAre("Landing"));

  Stack({UiPanelType::INTRODUCTION_PAGE, UiPanelType::PERMISSION_PAGE});
  // Here the named panel is kept, unlike with `ClosePanelByName`, which closes the match as well.
  Await(Ui()->ClosePanelTil(UiPanelType::LANDING_PAGE));
  EXPECT_THAT(TakeJournal(),
              ElementsAre("Permission:OnClose", "Intro:OnClose", "Landing:OnReEnterForeground"));

  Stack({UiPanelType::INTRODUCTION_PAGE});
  // A name that is not found stops nothing, so the whole stack is closed and no panel is left to
  // re-enter. `ClosePanelByName` with the same name closed nothing.
  Await(Ui()->ClosePanelTil("Nowhere"));
  EXPECT_THAT(TakeJournal(), ElementsAre("Intro:OnClose", "Landing:OnClose"));
  EXPECT_THAT(Below("Panels"), IsEmpty());

  TakeLog(LogLevel::Info);
  // On an empty stack this neither calls a hook nor logs. The info log is emptied just before so
  // that earlier lines do not count.
  Await(Ui()->CloseTopPanel());
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_THAT(TakeLog(LogLevel::Info), IsEmpty());
}

TEST_F(UIManagerTest, AKeyThatIsNotMappedOpensAndClosesNothing) {
  Start();
  Stack({UiPanelType::LANDING_PAGE, UiPanelType::INTRODUCTION_PAGE});

  Await(Ui()->ShowPanelByKey("UNMAPPED"));
  // The unmapped key has become an empty name, which is why nothing follows "ShowPanel: ".
  EXPECT_THAT(TakeLog(LogLevel::Info),
              ElementsAre("[UIManager] ShowPanelByKey: UNMAPPED", "[UIManager] ShowPanel: "));
  EXPECT_THAT(TakeErrors(), ElementsAre("Panel name is null or empty"));

  // Each of these once gave the empty name, which closed the top panel or every panel.
  const std::function<Task<>()> closes[] = {
      [&] { return Ui()->ClosePanelByKey("UNMAPPED"); },
      [&] { return Ui()->ClosePanelByName(""); },
      [&] { return Ui()->ClosePanelTil(UiPanelType::LENS_VIEW_PAGE); },
      [&] { return Ui()->ClosePanelTil(""); },
  };
  // The four calls reach the empty name by an unmapped key, an unmapped type and an empty string.
  // Each must log its own error, so the errors are taken after every call.
  for (const auto& close : closes) {
    Await(close());
    EXPECT_THAT(TakeErrors(), ElementsAre("Panel name is null or empty"));
  }
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_THAT(Below("Panels"), ElementsAre("Landing", "Intro"));
}

TEST_F(UIManagerTest, ATemplateThatMakesNoPanelPushesNothing) {
  // A template that loads but has no panel component, so the failure comes from making the panel
  // and not from loading it.
  WriteFile("Ui/Plain.prefab", R"({"RectTransform": {}})");
  Start();
  Stack({UiPanelType::LANDING_PAGE});
  Await(Ui()->ShowPanelByKey("NO_PANEL"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Create UI Panel Fail, prefab name : Plain")));
  // With the file gone, the load fails first and the creation error follows, which gives two
  // errors instead of one.
  std::filesystem::remove(Folder() / "Ui/Intro.prefab");
  Await(Ui()->ShowPanel(UiPanelType::INTRODUCTION_PAGE));
  EXPECT_THAT(TakeErrors(), ElementsAre("Failed to load prefab at path: Ui/Intro",
                                        "Create UI Panel Fail, prefab name : Intro"));
  // The old top panel stays current after both failures.
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Landing");
  EXPECT_THAT(Below("Panels"), ElementsAre("Landing"));
}

TEST_F(UIManagerTest, TicksACopyOfTheStackTopFirst) {
  WritePanel("Intro", R"({"closeTopOnTick": true})");
  Start();
  Stack({UiPanelType::LANDING_PAGE, UiPanelType::INTRODUCTION_PAGE});
  Ui()->Tick();
  // "Intro" closes itself during its tick, and "Landing" is still ticked in the same round because
  // it was in the copy.
  EXPECT_THAT(TakeJournal(), ElementsAre("Intro:OnTick", "Intro:OnClose",
                                         "Landing:OnReEnterForeground", "Landing:OnTick"));
  Ui()->Tick();
  EXPECT_THAT(TakeJournal(), ElementsAre("Landing:OnTick"));

  // A panel closed by a tick above it is not ticked.
  WritePanel("Permission", R"({"closeAllOnTick": true})");
  Stack({UiPanelType::PERMISSION_PAGE});
  // "Landing" is in the copy this time too, but it has been closed by the tick above it and is
  // skipped.
  Ui()->Tick();
  EXPECT_THAT(TakeJournal(),
              ElementsAre("Permission:OnTick", "Permission:OnClose", "Landing:OnClose"));
}

TEST_F(UIManagerTest, DestroyingAllPanelsAwaitsEachCloseAndLeavesTheLoadingPanel) {
  WritePanel("Landing", R"({"frames": 2})");
  WritePanel("Intro", R"({"frames": 2})");
  Start();
  Stack({UiPanelType::LANDING_PAGE, UiPanelType::INTRODUCTION_PAGE});
  Await(Ui()->ShowLoadingPanel());
  TakeJournal();
  Await(Ui()->DestroyAllPanels());
  // With closes of two frames each, "Intro:Closed" before "Landing:OnClose" proves that the panels
  // are closed one after the other and not together.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("Intro:OnClose", "Intro:Closed", "Landing:OnClose", "Landing:Closed"));
  EXPECT_THAT(Below("Panels"), IsEmpty());
  EXPECT_THAT(Below("Loading"), ElementsAre("Loading"));
}

TEST_F(UIManagerTest, OverlappingLoadingPanelsMakeOneWhichCloses) {
  Start();
  // Slow loading makes the second call arrive while the first is still on its way.
  Loader()->loadFrames = 2;
  const auto first = Ui()->ShowLoadingPanel();
  const auto second = Ui()->ShowLoadingPanel();
  Await(first);
  Await(second);
  // The second call makes no panel of its own: it warns, and its task still finishes.
  EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Loading panel is already shown"));
  EXPECT_THAT(Below("Loading"), ElementsAre("Loading"));
  Ui()->CloseLoadingPanel();
  EXPECT_THAT(Below("Loading"), IsEmpty());

  // Closed on its way, it is closed as it comes; shown again on its way, it stays.
  const auto closed = Ui()->ShowLoadingPanel();
  Ui()->CloseLoadingPanel();
  Await(closed);
  EXPECT_THAT(Below("Loading"), IsEmpty());
  const auto wanted = Ui()->ShowLoadingPanel();
  Ui()->CloseLoadingPanel();
  const auto again = Ui()->ShowLoadingPanel();
  Await(wanted);
  Await(again);
  // The last request wins: show, close and show again before the load ends leave one panel, and
  // none of these calls warns.
  EXPECT_THAT(Below("Loading"), ElementsAre("Loading"));
  EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());

  Ui()->CloseLoadingPanel();
  Ui()->CloseLoadingPanel();
  EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Loading panel is not shown"));
  // Three loading panels were loaded in turn, yet just two were opened: the one closed on its way
  // did not get its open hook.
  EXPECT_THAT(TakeJournal(), Contains("Loading:OnOpen").Times(2));
}

TEST_F(UIManagerTest, DownloadCanvasesGoBelowThePanelRootWithNoHooks) {
  // The panel component sits on a child here, and the manager still finds it. The object is called
  // "DownloadCanvas" whatever its template's name is.
  WriteFile("Init/AppInit.prefab",
            R"({"name": "AppInit", "children": [{"name": "View", "ProbePanel": {}}]})");
  WriteFile("Pre/Download.prefab", R"({"ProbePanel": {}})");
  Start();
  const Ref<UIPanel> init = Await(Ui()->ShowResourceDownloadCanvas());
  EXPECT_EQ(init->Owner().Name(), "DownloadCanvas");
  const Ref<UIPanel> pre = Await(Ui()->ShowPreDownloadPanelByKey("APP_INIT_CANVAS"));
  EXPECT_EQ(pre->Owner().Name(), "DownloadCanvas");
  EXPECT_THAT(Below("Panels"), ElementsAre("DownloadCanvas", "DownloadCanvas"));
  // No open or leave hook is noted for either canvas, and the app-init canvas does not go through
  // the loader that notes its loads.
  EXPECT_THAT(TakeJournal(), ElementsAre("load:Pre/Download"));

  Ui()->CloseResourceDownloadCanvas();
  Ui()->ClosePreDownloadPanelByKey();
  // The hooks' notes begin with the panel's id, which is empty for these canvases.
  EXPECT_THAT(TakeJournal(), ElementsAre(":OnClose", ":OnClose"));
  EXPECT_THAT(Below("Panels"), IsEmpty());
  // Closing again calls no hook and merely warns, with a text of its own for each canvas.
  Ui()->CloseResourceDownloadCanvas();
  Ui()->ClosePreDownloadPanelByKey();
  EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Resource Download Canvas is not shown",
                                                      "Pre Download Canvas is not shown"));
}

class UIManagerWithoutResourcesTest : public UiTest {
 protected:
  // This storybook leaves out the resources model, and with it the path of the app-init canvas.
  UIManagerWithoutResourcesTest() : UiTest(R"({"UiModel": {}, "PreDownloadUiModel": {}})") {}
};

TEST_F(UIManagerWithoutResourcesTest, TheAppInitCanvasNeedsItsPath) {
  Start();
  // The call itself does not throw. The error is held by the task and comes out when that is
  // awaited.
  const auto shown = Ui()->ShowResourceDownloadCanvas();
  EXPECT_THAT([&] { Await(shown); },
              ThrowsMessage<InvalidOperationError>("ResourcesInitPanel is null."));
}

}  // namespace
}  // namespace miravo
