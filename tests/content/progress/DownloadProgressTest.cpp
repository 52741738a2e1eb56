/*
 * Runs the start of a storybook scene and checks which download view is on screen, what its bar
 * and dialog show, and when the landing page opens. One signal bus is shared by the update and the
 * scene, so a test either starts the application and lets the update raise the signals, or fires
 * them on the bus by hand. Content must be published, and extra handlers added, before
 * StartApplication, because the update begins there. The outcome is read from the panel root's
 * children, the views, the logs and the files on the device. The last test needs no update and
 * tries the removal of download canvases on a hand-made panel root.
 */
#include "../update/UpdateTest.h"
#include "ui/download/ScreenScene.h"

namespace miravo {
namespace {

/// The whole start of a storybook scene against the loopback content server: the game starter
/// runs the real patch update, whose signals the two sub-managers turn into the download views,
/// and then opens the landing page.
class DownloadProgressTest : public ScreenSceneTest<UpdateTest> {
 protected:
  // The setting is taken over before StartScene, so that the scene is built with the same setting,
  // and so the same server, as the update.
  DownloadProgressTest() {
    ScreenSceneTest::_setting = UpdateTest::_setting;
    StartScene({.signalBus = _bus,
                .systemState = _systemState,
                .storybooks = _storybooks,
                .bundles = _bundleManager});
  }

  // Returns while the update is still running; three frames only get it under way, so a test has
  // to wait for the result it needs.
  void StartApplication() {
    Get<GameStarter>()->StartApplication();
    RunFrames(3);
  }

  /// Until the landing page is on top.
  void WaitForLanding() {
    // Waits in real time because the downloads go through a real HTTP server and do not advance
    // with frames alone. The check for emptiness must stay first, as back() on an empty list is
    // undefined.
    RunInRealTimeUntil([&] {
      return !PanelRoot().Children().empty() && PanelRoot().Children().back()->Name() == "Landing";
    });
    RunFrames(2);
  }

  // Matches a part of the name, so a renamed or numbered canvas such as "Old DownloadCanvas (2)"
  // counts as well.
  bool HasDownloadCanvas() const {
    return std::ranges::any_of(PanelRootChildren(), [](const std::string& name) {
      return name.find("DownloadCanvas") != std::string::npos;
    });
  }

  /// Whose bar shows each progress: "init" for the app-init view, "pre" for the pre-download one.
  struct BarProbe : Object {
    std::vector<std::string> bars;
  };

  // Call it once the scene has started and before the update does: the views must have handled a
  // progress signal by the time the probe compares their bars with it.
  void FollowBars() {
    _bus->OnStartUpdateCommandExecution.Add(_probe.Get(), [this](int64_t total) {
      _total = total;
      return Task<>();
    });
    _bus->OnProgressUpdate.Add(_probe.Get(), [this](int64_t bytes) {
      // The comparison below is exact, so the quotient is formed in float: 500 of 1000 bytes
      // expects a bar at exactly 0.5.
      const float expected = static_cast<float>(bytes) / static_cast<float>(_total);
      const auto init = LastView<ResourcesAAppInitView>();
      const auto pre = LastView<AssetPreBundleDownloadView>();
      // The pre-download view is asked first, so where both bars show the same value the entry is
      // "pre"; "init" means that the other view is absent or shows something else.
      if (pre && pre->LoadingBar()->Value() == expected) {
        _probe->bars.push_back("pre");
      } else if (init && init->LoadingBar()->Value() == expected) {
        _probe->bars.push_back("init");
      } else {
        _probe->bars.push_back("neither");
      }
      return Task<>();
    });
  }

  Ref<BarProbe> _probe = Make<BarProbe>();
  int64_t _total = 0;
};

TEST_F(DownloadProgressTest, WithoutNetworkTheAppInitViewShowsItsDialogAndItsRetryRunsTheUpdate) {
  _phoneSystem->isOnline = false;
  Publish(2);
  StartApplication();
  EXPECT_THAT(_signals->heard, ElementsAre("NoNetwork"));
  const auto view = LastView<ResourcesAAppInitView>();
  ASSERT_TRUE(view);
  // This reference points into the canvas and serves both retries. It must not be used after
  // WaitForLanding, when the canvas is gone.
  const auto& widgets = *view->Owner().GetComponent<AssetDownloadPanel>();
  EXPECT_TRUE(IsShown(widgets.ErrorMsgDialogRectTransform));
  EXPECT_EQ(widgets.ErrorMsgDialogTitle->GetText(), "No connection");
  EXPECT_TRUE(IsShown(widgets.HomeBtn));

  // Still offline: the same canvas answers again.
  widgets.ErrorMsgDialogRetryBtn->OnClick.Raise();
  RunFrames(3);
  EXPECT_THAT(_signals->heard, ElementsAre("NoNetwork", "NoNetwork"));
  EXPECT_TRUE(IsShown(widgets.ErrorMsgDialogRectTransform));
  EXPECT_THAT(PanelRootChildren(), ElementsAre("DownloadCanvas"));
  // One error belongs to the start and one to the retry made while still offline.
  EXPECT_THAT(TakeErrors(),
              Contains(HasSubstr("Network not reachable error dialog shown")).Times(2));

  _phoneSystem->isOnline = true;
  widgets.ErrorMsgDialogRetryBtn->OnClick.Raise();
  WaitForLanding();
  EXPECT_EQ(_signals->heard.back(), "Finish");
  EXPECT_FALSE(HasDownloadCanvas());
  EXPECT_EQ(Get<UIManager>()->CurrentPanel()->Id(), "Landing");
  EXPECT_EQ(DeviceFiles(), ExpectedFiles(2));
}

TEST_F(DownloadProgressTest, TheAppInitViewFollowsThePreDownloadStepAndThePreDownloadViewTheRest) {
  Publish(2);
  FollowBars();
  StartApplication();
  WaitForLanding();

  // Progress goes to the app-init view until the hand-over, and to the pre-download view after.
  ASSERT_THAT(_probe->bars, Contains("init"));
  ASSERT_THAT(_probe->bars, Contains("pre"));
  // The check leans on the alphabet: "init" sorts before "neither" and "neither" before "pre". An
  // "init" after a "pre" fails it, while a "neither" between the two is let through.
  EXPECT_TRUE(std::ranges::is_sorted(_probe->bars)) << testing::PrintToString(_probe->bars);
  EXPECT_EQ(_probe->bars.front(), "init");
  EXPECT_THAT(TakeSentActions(), Contains("CloseNativeLoader"));
  EXPECT_FALSE(HasDownloadCanvas());
  EXPECT_EQ(Get<UIManager>()->CurrentPanel()->Id(), "Landing");
}

TEST_F(DownloadProgressTest, AWorkloadOfNothingKeepsTheBarAtNothing) {
  _bus->FireOnPatchUpdateStartSignal();
  RunFrames(2);
  const auto view = LastView<ResourcesAAppInitView>();
  ASSERT_TRUE(view);
  // 500 of 1000 puts the bar at 0.5. A total of 0 must give 0 and not the result of a division by
  // zero; as it comes second, the bar also has to move back from 0.5.
  const std::pair<int64_t, float> cases[] = {{1000, 0.5F}, {0, 0.0F}};
  for (const auto& [total, bar] : cases) {
    _bus->FireOnStartUpdateCommandExecution(total);
    _bus->FireOnProgressUpdate(500);
    RunFrames(2);
    EXPECT_EQ(view->LoadingBar()->Value(), bar) << total;
  }
}

/// Holds the hand-over to the pre-download panel up until it is released, as a slow template load
/// does.
struct SlowHandOver : Object {
  // The bus awaits its handlers before it delivers the next signal, so this wait holds back the
  // signals queued behind the hand-over too, Finish among them.
  Task<> Hold() {
    co_await WaitUntil([this] { return isReleased; });
  }
  Task<> Finished() {
    isFinishDelivered = true;
    co_return;
  }
  bool isReleased = false;
  bool isFinishDelivered = false;
};

TEST_F(DownloadProgressTest, TheLandingPageOpensOnlyOnceTheDownloadViewsHaveFollowedTheUpdate) {
  Publish(2);
  const auto slow = Make<SlowHandOver>();
  _bus->OnEndAssetBundlePreDownloadSignal.Add(slow.Get(), &SlowHandOver::Hold);
  _bus->OnFinishPatchUpdateSignal.Add(slow.Get(), &SlowHandOver::Finished);
  StartApplication();
  std::vector<std::string> log;
  RunInRealTimeUntil([&] {
    // The lines are gathered over the frames, since TakeLog hands over only what has come since it
    // was last called.
    std::ranges::copy(TakeLog(LogLevel::Info), std::back_inserter(log));
    return std::ranges::count(log, "[SIGNAL] Finish Patch Update") == 1;
  });
  // Finish has been raised and logged but is still queued behind Hold. These frames give a landing
  // page that did not wait for the views the chance to open, which would then show as a Finish not
  // yet delivered.
  RunFrames(10);
  slow->isReleased = true;
  RunInRealTimeUntil([&] { return std::ranges::count(PanelRootChildren(), "Landing") == 1; });

  EXPECT_TRUE(slow->isFinishDelivered);
  EXPECT_FALSE(HasDownloadCanvas());
  // A canvas created late, by a signal handled after the landing page opened, would turn up in
  // these frames.
  RunFrames(3);
  EXPECT_FALSE(HasDownloadCanvas());
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              testing::Not(Contains("Resource Download Canvas is not shown")));
}

TEST_F(DownloadProgressTest, AfterAFailedMainDownloadTheRetryRunsWithThePreDownloadViewAlone) {
  Publish(2);
  // Only scene_2.bundle fails; for other paths the empty result leaves the server's own answer in
  // place. The pre-download step therefore succeeds and the failure falls into the main download.
  _fault = [](const std::string& path, const ServedResponse&) -> std::optional<ServedResponse> {
    if (path.ends_with("scene_2.bundle")) return ServedResponse{.status = 500, .body = "down"};
    return std::nullopt;
  };
  StartApplication();
  // The view does not exist until the hand-over, so the lambda tests it for null before looking at
  // its retry button.
  RunInRealTimeUntil([&] {
    const auto view = LastView<AssetPreBundleDownloadView>();
    return view && IsShown(view->Owner()
                               .GetComponent<IntroductionAssetDownloadPanel>()
                               ->AssetErrorMsgDialogRetryBtn);
  });
  TakeErrors();
  const auto view = LastView<AssetPreBundleDownloadView>();
  // The texts are the downloaded table's by now, which lacks the retry text.
  EXPECT_EQ(view->StatusText()->GetText(), "ERROR_RETRY_CONTENT");
  EXPECT_THAT(PanelRootChildren(), ElementsAre("DownloadCanvas"));

  _fault = nullptr;
  view->Owner()
      .GetComponent<IntroductionAssetDownloadPanel>()
      ->AssetErrorMsgDialogRetryBtn->OnClick.Raise();
  RunFrames(2);
  EXPECT_THAT(PanelRootChildren(), ElementsAre("DownloadCanvas"));
  // The retry starts the update afresh, yet it must not bring the app-init view back beside the
  // one already shown.
  EXPECT_FALSE(LastView<ResourcesAAppInitView>());
  WaitForLanding();
  EXPECT_FALSE(HasDownloadCanvas());
  EXPECT_EQ(DeviceFiles(), ExpectedFiles(2));
}

class DownloadCanvasHandlerTest : public ScreenSceneTest<> {};

TEST_F(DownloadCanvasHandlerTest, RemovesThePanelRootsChildrenNamedAsDownloadCanvasesOnly) {
  StartScene();
  for (const std::string name :
       {"DownloadCanvas", "Old DownloadCanvas (2)", "downloadcanvas", "Landing"}) {
    // The names cover an exact match, a match inside a longer name, one that differs only in case
    // and one unrelated; the last two must survive.
    SceneObject::Create(name, Ref<SceneObject>(&PanelRoot()));
  }
  Get<DownloadCanvasHandler>()->CleanDownloadCanvas();
  // A frame passes before the check, so that a removal which takes effect only at the end of the
  // frame counts too.
  RunFrames();
  EXPECT_THAT(PanelRootChildren(), ElementsAre("downloadcanvas", "Landing"));

  // A scene without user-interface roots has nothing to clean.
  const auto container = Make<Container>();
  container->Bind<DownloadCanvasHandler>();
  EXPECT_NO_THROW(container->Resolve<DownloadCanvasHandler>()->CleanDownloadCanvas());
  container->Dispose();
}

}  // namespace
}  // namespace miravo
