#include "ScreenScene.h"
#include "hostbridge/HostBridgeComponents.h"
#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/widgets/controls/Carousel.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/graphics/Image.h"
#include "ui/download/BlankBgController.h"

namespace miravo {
namespace {

class DownloadViewsTest : public ScreenSceneTest<> {
 protected:
  DownloadViewsTest() { StartScene(); }

  Ref<ResourcesAAppInitView> ShowAppInitView() {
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
  EXPECT_FALSE(IsShown(view->LoadingBar()));
  view->DisplayInitProcedureText();
  EXPECT_EQ(view->StatusText()->GetText(), "Starting");

  view->SetProgressBar(0.25f);
  EXPECT_TRUE(IsShown(view->LoadingBar()));
  EXPECT_FLOAT_EQ(view->LoadingBar()->Value(), 0.25f);
  view->SetProgressBar(0.5f);
  EXPECT_FLOAT_EQ(view->LoadingBar()->Value(), 0.5f);
  EXPECT_THAT(PanelRootChildren(), ElementsAre("DownloadCanvas"));
}

TEST_F(DownloadViewsTest, EitherErrorOfTheAppInitViewReplacesStatusAndBarWithItsDialog) {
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
    const auto view = ShowAppInitView();
    auto& widgets = view->Owner().GetComponent<AssetDownloadPanel>().operator*();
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
  EXPECT_THAT(TakeSentActions(), Contains("CloseNativeLoader"));
  EXPECT_EQ(view->StatusText()->GetText(), "Loading");
  EXPECT_FALSE(IsShown(view->IntroScrollViewRT()));
  EXPECT_TRUE(IsShown(view->LoadingBar()));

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
    EXPECT_EQ(dot->GetComponent<Toggle>()->Group(),
              view->IntroCarousel()->Pagination()->GetComponent<ToggleGroup>());
  }

  view->CloseAllIntroductionPage();
  RunFrames();
  EXPECT_EQ(view->IntroCarousel()->PanelCount(), 0);
  EXPECT_THAT(view->IntroCarousel()->Pagination()->Children(), IsEmpty());
}

TEST_F(DownloadViewsTest, ADownloadErrorOnThePreDownloadViewOffersARetryButtonThatProgressHides) {
  const auto view = ShowPreDownloadView();
  auto& widgets = *view->Owner().GetComponent<IntroductionAssetDownloadPanel>();
  view->SetProgressBar(0.3f);

  view->ShowHttpErrorDialog();
  EXPECT_FALSE(IsShown(widgets.ErrorMsgDialogRectTransform));
  EXPECT_TRUE(IsShown(widgets.AssetErrorMsgDialogRetryBtn));
  EXPECT_EQ(view->StatusText()->GetText(), "Please try again");
  EXPECT_FALSE(IsShown(view->LoadingBar()));

  view->SetProgressBar(0.35f);
  EXPECT_FALSE(IsShown(widgets.AssetErrorMsgDialogRetryBtn));
  EXPECT_TRUE(IsShown(view->LoadingBar()));

  view->ShowNetworkNotReachableErrorDialog();
  EXPECT_TRUE(IsShown(widgets.ErrorMsgDialogRectTransform));
  EXPECT_EQ(widgets.ErrorMsgDialogTitle->GetText(), "No connection");
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(DownloadViewsTest, ClosingThePreDownloadViewRemovesItWithItsPages) {
  const auto view = ShowPreDownloadView();
  view->SetProgressBar(0.5f);
  const Ref<SceneObject> page(&view->IntroCarousel()->Panel(0).Owner());
  Get<IUIManager>()->ClosePreDownloadPanelByKey();
  RunFrames();
  EXPECT_FALSE(view);
  EXPECT_FALSE(page);
  EXPECT_THAT(PanelRootChildren(), IsEmpty());
}

TEST_F(DownloadViewsTest, ADownloadedViewWithoutItsWidgetsFailsWithAnErrorThatNamesThem) {
  WriteFile("UI/PreDownload.prefab", R"({"RectTransform": {}, "AssetPreBundleDownloadView": {}})");
  const auto view = ShowPreDownloadView();
  ASSERT_TRUE(view);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AssetDownloadPanel is not set")));
  EXPECT_THROW(view->SetProgressBar(0.5f), EmptyReferenceError);
  EXPECT_THROW(view->ShowNetworkNotReachableErrorDialog(), EmptyReferenceError);
}

class BlankBgControllerTest : public AppTest {};

TEST_F(BlankBgControllerTest, DressesItsImageFromTheStorybooksBackgroundSetting) {
  RegisterWidgetComponents();
  RegisterDownloadComponents();
  WriteFile("Bg/Sky.png", EncodePng(Bitmap(2, 2)));
  const struct {
    std::string setting;
    ImageType type;
    Color color;
    bool hasSprite;
  } cases[] = {
      {R"({"Image": "Bg/Sky", "Type": "Tiled", "ColorHex": "#ff0000"})", ImageType::Tiled,
       Color{1, 0, 0, 1}, true},
      {R"({"Image": "Bg/Sky", "Type": "Stretched", "ColorHex": "not a colour"})", ImageType::Simple,
       Color{0, 0, 1, 1}, true},
      {R"({"Type": "Sliced"})", ImageType::Sliced, Color{0, 0, 1, 1}, false},
  };
  for (const auto& [setting, type, color, hasSprite] : cases) {
    const auto bg = Build(
        R"({"active": false, "BlankBgController": {"image": "."}, "Image": {"color": "#0000ff"}})");
    const auto config = FromJson<StoryBookConfig>(R"({"ResourcesBgSetting": )" + setting + "}");
    const auto controller = bg->GetComponent<BlankBgController>();
    controller->Activate(config);
    EXPECT_TRUE(bg->IsActiveSelf());
    const auto image = bg->GetComponent<Image>();
    EXPECT_EQ(image->GetImageType(), type) << setting;
    EXPECT_EQ(image->GetColor(), color) << setting;
    EXPECT_EQ(static_cast<bool>(image->GetSprite()), hasSprite) << setting;
    controller->Deactivate();
    EXPECT_FALSE(bg->IsActiveSelf());
    bg->DestroyNow();
  }
}

TEST_F(BlankBgControllerTest, IsTheHostReceiversBackgroundWhenTheSceneSaysSo) {
  RegisterHostBridgeComponents();
  RegisterDownloadComponents();
  const auto receiver = Build(R"({"NativeMessageReceiver": {"BackgroundController": "Bg"},
                                  "children": [{"name": "Bg", "BlankBgController": {}}]})");
  EXPECT_EQ(NativeMessageReceiver::instance()->BackgroundController,
            receiver->Find("Bg")->GetComponent<BlankBgController>());
  receiver->DestroyNow();
}

}  // namespace
}  // namespace miravo
