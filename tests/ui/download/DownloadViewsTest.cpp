/*
 * Opens the two download screens through the UI manager and checks their status text, progress
 * bar, error dialogs and introduction pages. Both views take the same calls but answer some
 * differently: the bar is hidden at first on one and shown on the other, and an HTTP error opens a
 * dialog on one and a retry button on the other. Each test starts from a running scene and gets
 * its view from a helper that waits for the panel and runs a frame.
 */
#include "ScreenScene.h"
#include "platform/widgets/controls/Carousel.h"
#include "platform/widgets/controls/Toggle.h"

namespace miravo {
namespace {

class DownloadViewsTest : public ScreenSceneTest<> {
 protected:
  // The scene starts in the constructor, so every test body can ask for the UI manager at once.
  DownloadViewsTest() { StartScene(); }

  Ref<ResourcesAAppInitView> ShowAppInitView() {
    // Waits until the panel has been opened; only then is there a view to look up.
    Await(Get<IUIManager>()->ShowResourceDownloadCanvas());
    RunFrames();
    return LastView<ResourcesAAppInitView>();
  }
  Ref<AssetPreBundleDownloadView> ShowPreDownloadView() {
    Await(Get<IUIManager>()->ShowPreDownloadPanelByKey("APP_INIT_CANVAS"));
    RunFrames();
    return LastView<AssetPreBundleDownloadView>();
  }
};

TEST_F(DownloadViewsTest, TheAppInitViewStartsLoadingAndShowsItsBarFromZeroOnItsFirstProgress) {
  const auto view = ShowAppInitView();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->StatusText()->GetText(), "Loading");
  // The bar stays hidden until there is progress to show.
  EXPECT_FALSE(IsShown(view->LoadingBar()));
  view->DisplayInitProcedureText();
  EXPECT_EQ(view->StatusText()->GetText(), "Starting");

  view->SetProgressBar(0.25f);
  // The first progress value brings up the bar, without a frame in between.
  EXPECT_TRUE(IsShown(view->LoadingBar()));
  EXPECT_FLOAT_EQ(view->LoadingBar()->Value(), 0.25f);
  view->SetProgressBar(0.5f);
  EXPECT_FLOAT_EQ(view->LoadingBar()->Value(), 0.5f);
  EXPECT_THAT(PanelRootChildren(), ElementsAre("DownloadCanvas"));
}

TEST_F(DownloadViewsTest, EitherErrorOfTheAppInitViewReplacesStatusAndBarWithItsDialog) {
  // Pairs each error method with its log line and texts, so both run through the same checks.
  const struct {
    void (ResourcesAAppInitView::*show)();
    std::string log;
    std::string title;
    std::string content;
  } cases[] = {
      {&ResourcesAAppInitView::ShowNetworkNotReachableErrorDialog,
       "In ResourcesAAppInitCanvasController, Network not reachable error dialog shown",
       "No connection", "Check your network"},
      {&ResourcesAAppInitView::ShowHttpErrorDialog,
       "In ResourcesAAppInitCanvasController, http error dialog shown", "Something went wrong",
       "Please try again"},
  };
  for (const auto& [show, log, title, content] : cases) {
    // Each round opens the view afresh, so the second error does not start from the first one's
    // dialog.
    const auto view = ShowAppInitView();
    auto& widgets = view->Owner().GetComponent<AssetDownloadPanel>().operator*();
    // Brings up the bar first, so that hiding it is a real change.
    view->SetProgressBar(0.5f);
    ((*view).*show)();
    EXPECT_THAT(TakeErrors(), ElementsAre(log));
    EXPECT_FALSE(IsShown(view->StatusText()));
    EXPECT_EQ(view->StatusText()->GetText(), "");
    EXPECT_FALSE(IsShown(view->LoadingBar()));
    EXPECT_TRUE(IsShown(widgets.ErrorMsgDialogRectTransform));
    EXPECT_EQ(widgets.ErrorMsgDialogTitle->GetText(), title);
    EXPECT_EQ(widgets.ErrorMsgDialogContent->GetText(), content);
  }
}

TEST_F(DownloadViewsTest, ThePreDownloadViewClosesTheHostLoaderAndMakesItsPagesOnce) {
  const auto view = ShowPreDownloadView();
  ASSERT_TRUE(view);
  // Opening this view asks the host to close its own loader; other actions may have been sent as
  // well.
  EXPECT_THAT(TakeSentActions(), Contains("CloseNativeLoader"));
  EXPECT_EQ(view->StatusText()->GetText(), "Loading");
  EXPECT_FALSE(IsShown(view->IntroScrollViewRT()));
  EXPECT_TRUE(IsShown(view->LoadingBar()));

  // Progress comes twice on purpose: the two pages counted below would be four if each call made
  // its own.
  view->SetProgressBar(0.1f);
  view->SetProgressBar(0.4f);
  RunFrames();
  EXPECT_EQ(view->StatusText()->GetText(), "Downloading");
  EXPECT_TRUE(IsShown(view->IntroScrollViewRT()));
  EXPECT_FLOAT_EQ(view->LoadingBar()->Value(), 0.4f);
  EXPECT_EQ(view->IntroCarousel()->PanelCount(), 2);
  const auto& dots = view->IntroCarousel()->Pagination()->Children();
  EXPECT_EQ(dots.size(), 2u);
  for (const auto& dot : dots) {
    EXPECT_TRUE(dot->IsActiveSelf());
    // All dots belong to the one toggle group on the pagination object, so they act as a single
    // set.
    EXPECT_EQ(dot->GetComponent<Toggle>()->Group(),
              view->IntroCarousel()->Pagination()->GetComponent<ToggleGroup>());
  }

  view->CloseAllIntroductionPage();
  RunFrames();
  // Closing removes the pages together with their dots; the frame before lets the destruction
  // finish.
  EXPECT_EQ(view->IntroCarousel()->PanelCount(), 0);
  EXPECT_THAT(view->IntroCarousel()->Pagination()->Children(), IsEmpty());
}

TEST_F(DownloadViewsTest, ADownloadErrorOnThePreDownloadViewOffersARetryButtonThatProgressHides) {
  const auto view = ShowPreDownloadView();
  auto& widgets = *view->Owner().GetComponent<IntroductionAssetDownloadPanel>();
  view->SetProgressBar(0.3f);

  view->ShowHttpErrorDialog();
  // For an HTTP error this view leaves the dialog closed and offers the retry button, with the
  // message in the status text.
  EXPECT_FALSE(IsShown(widgets.ErrorMsgDialogRectTransform));
  EXPECT_TRUE(IsShown(widgets.AssetErrorMsgDialogRetryBtn));
  EXPECT_EQ(view->StatusText()->GetText(), "Please try again");
  EXPECT_FALSE(IsShown(view->LoadingBar()));

  // Progress after an error means that the download goes on, so the button gives way to the bar.
  view->SetProgressBar(0.35f);
  EXPECT_FALSE(IsShown(widgets.AssetErrorMsgDialogRetryBtn));
  EXPECT_TRUE(IsShown(view->LoadingBar()));

  // A missing connection does open the dialog, unlike the HTTP error above.
  view->ShowNetworkNotReachableErrorDialog();
  EXPECT_TRUE(IsShown(widgets.ErrorMsgDialogRectTransform));
  EXPECT_EQ(widgets.ErrorMsgDialogTitle->GetText(), "No connection");
  // Neither error is logged by this view, whereas the app init view logs both.
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(DownloadViewsTest, ClosingThePreDownloadViewRemovesItWithItsPages) {
  const auto view = ShowPreDownloadView();
  view->SetProgressBar(0.5f);
  // A reference to the page's object, which reads as empty once the object has been destroyed.
  const Ref<SceneObject> page(&view->IntroCarousel()->Panel(0).Owner());
  Get<IUIManager>()->ClosePreDownloadPanelByKey();
  // The close call is not awaited, so a frame is run before looking for what is left.
  RunFrames();
  EXPECT_FALSE(view);
  EXPECT_FALSE(page);
  EXPECT_THAT(PanelRootChildren(), IsEmpty());
}

TEST_F(DownloadViewsTest, ADownloadedViewWithoutItsWidgetsFailsWithAnErrorThatNamesThem) {
  // Replaces the scene's template with one that has the view but no widgets, and so must come
  // before the view is opened.
  WriteFile("UI/PreDownload.prefab", R"({"RectTransform": {}, "AssetPreBundleDownloadView": {}})");
  const auto view = ShowPreDownloadView();
  // The view is still created; the lack is first reported as a logged error.
  ASSERT_TRUE(view);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AssetDownloadPanel is not set")));
  // Later calls on the incomplete view throw instead of passing silently.
  EXPECT_THROW(view->SetProgressBar(0.5f), EmptyReferenceError);
  EXPECT_THROW(view->ShowNetworkNotReachableErrorDialog(), EmptyReferenceError);
}

}  // namespace
}  // namespace miravo
