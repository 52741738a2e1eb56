/*
 * Drives the screen shown while the main download runs. OnWake takes the panel from the view's own
 * object, OnStart wires the buttons and shows a loading text with the title, and progress calls
 * then reveal the introduction carousel. Pages and dots are built once, guarded by
 * _isIntroPageInstantiate, and kept in two lists that CloseAllIntroductionPage empties. Either
 * retry button puts the title back and starts the application again. CleanUp is reached from both
 * OnClose and OnDestroy, so it has to bear being run twice.
 */
#include "ui/download/AssetPreBundleDownloadView.h"

#include "hostbridge/login/StorybookStarterNativeService.h"
#include "platform/scene/templates/Template.h"
#include "platform/scene/templates/Wiring.h"
#include "platform/widgets/controls/Carousel.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/Text.h"
#include "shell/objects/SubSceneObjectManager.h"
#include "ui/download/AssetDownloadPanel.h"
#include "ui/download/DefaultAppKey.h"

namespace miravo {

void AssetPreBundleDownloadView::Inject(const Injector& inject) {
  DownloadView::Inject(inject);
  // Needed by SetupIntroductionPageByFilter to make the pages, so injection must come before the
  // first progress call.
  inject(_subSceneObjectManager);
}

void AssetPreBundleDownloadView::Methods(MethodList& methods) {
  DownloadView::Methods(methods);
  methods("SetupIntroductionPageByFilter", this,
          &AssetPreBundleDownloadView::SetupIntroductionPageByFilter);
  methods("CloseAllIntroductionPage", this, &AssetPreBundleDownloadView::CloseAllIntroductionPage);
  methods("CloseNativeLoader", this, &AssetPreBundleDownloadView::CloseNativeLoader);
}

Ref<AssetDownloadPanel> AssetPreBundleDownloadView::Widgets() const { return _introMainPanel; }

Ref<RectTransform> AssetPreBundleDownloadView::IntroScrollViewRT() const {
  return _introMainPanel ? _introMainPanel->IntroScrollViewRT : nullptr;
}

Ref<Toggle> AssetPreBundleDownloadView::Pagination() const {
  return _introMainPanel ? _introMainPanel->Pagination : nullptr;
}

Ref<Carousel> AssetPreBundleDownloadView::IntroCarousel() const {
  return _introMainPanel ? _introMainPanel->IntroCarousel : nullptr;
}

void AssetPreBundleDownloadView::OnWake() {
  // Must be set before OnStart: Widgets() returns this panel, and DownloadView::OnStart reads the
  // home button through it.
  _introMainPanel = Owner().GetComponent<IntroductionAssetDownloadPanel>();
  _isIntroPageInstantiate = false;
}

void AssetPreBundleDownloadView::OnStart() {
  // The base call also runs SetUp, so the loading text and the title are in place before the host
  // is told to close its screen.
  DownloadView::OnStart();
  CloseNativeLoader();
}

void AssetPreBundleDownloadView::OnDestroy() {
  DownloadView::OnDestroy();
  CleanUp();
}

void AssetPreBundleDownloadView::SetUp() {
  IntroductionAssetDownloadPanel& widgets = *_introMainPanel;
  ShowStatus(DefaultAppKey::GettingDataFromNative);
  HideDialog();
  Show(widgets.IntroScrollViewRT, false);
  Show(widgets.StoryBookTitleRT, true);
  Show(widgets.AssetErrorMsgDialogRetryBtn, false);
  ShowProgress(0);
  widgets.ErrorMsgDialogRetryBtn->OnClick.Add(this,
                                              &AssetPreBundleDownloadView::OnMsgDialogRetryClicked);
  widgets.AssetErrorMsgDialogRetryBtn->OnClick.Add(
      this, &AssetPreBundleDownloadView::OnAssetDialogRetryClicked);
}

void AssetPreBundleDownloadView::SetProgressBar(float progress) {
  // Comes first: it replaces an error text with the downloading text and shows a bar that
  // ShowHttpErrorDialog had hidden.
  SetupIntroductionPageByFilter();
  if (!LoadingBar()) return;
  Show(_introMainPanel->AssetErrorMsgDialogRetryBtn, false);
  ShowProgress(progress);
}

void AssetPreBundleDownloadView::DisplayProgressBar() { SetupIntroductionPageByFilter(); }

void AssetPreBundleDownloadView::ShowHttpErrorDialog() {
  ShowStatus(DefaultAppKey::HttpErrorContent);
  Show(_introMainPanel->AssetErrorMsgDialogRetryBtn, true);
  HideProgress();
}

// Answers the dialog that ShowNetworkNotReachableErrorDialog opens, so it hides the dialog and the
// bar as well before starting again.
void AssetPreBundleDownloadView::OnMsgDialogRetryClicked() {
  Show(_introMainPanel->StoryBookTitleRT, true);
  Show(_introMainPanel->IntroScrollViewRT, false);
  HideDialog();
  HideProgress();
  StartApplication();
}

void AssetPreBundleDownloadView::OnAssetDialogRetryClicked() {
  Show(_introMainPanel->StoryBookTitleRT, true);
  Show(_introMainPanel->IntroScrollViewRT, false);
  Show(_introMainPanel->AssetErrorMsgDialogRetryBtn, false);
  StartApplication();
}

void AssetPreBundleDownloadView::SetupIntroductionPageByFilter() {
  const IntroductionAssetDownloadPanel& widgets = *_introMainPanel;
  // Without a title object nothing below runs: no carousel, no status text, no bar and no pages.
  if (!widgets.StoryBookTitleRT) return;
  Show(widgets.StoryBookTitleRT, true);
  Show(widgets.IntroScrollViewRT, true);
  ShowStatus(DefaultAppKey::Downloading);
  Show(LoadingBar(), true);
  if (_isIntroPageInstantiate) return;

  // Set before the carousel is looked up, so a template without one is not tried again at each
  // progress call. CloseAllIntroductionPage leaves it set, so pages that were closed are not built
  // a second time.
  _isIntroPageInstantiate = true;
  const Ref<Carousel>& carousel = widgets.IntroCarousel;
  if (!carousel) return;
  const Ref<SceneObject>& dots = carousel->Pagination();
  for (const Ref<Template>& page : widgets.ExtraPageTemplates) {
    // A stored template is made at once, so the page is there when this returns.
    const Ref<SceneObject> created = _subSceneObjectManager->InstantiateGameObject(page).Get();
    // A template that yields no object gets neither page nor dot: three templates with one failing
    // give two pages and at most two dots.
    if (!created) continue;
    _introPages.push_back(carousel->AddToBack(created));
    if (widgets.Pagination && dots) {
      const Ref<SceneObject> dot = Instantiate(widgets.Pagination->Owner(), dots);
      // Activated explicitly, so the toggle that serves as the model may itself be inactive.
      dot->SetActive(true);
      const Ref<Toggle> toggle = dot->GetComponent<Toggle>();
      toggle->SetGroup(dots->GetComponent<ToggleGroup>());
      _introPageToggleList.push_back(toggle);
    }
  }
}

void AssetPreBundleDownloadView::CloseAllIntroductionPage() {
  for (const Ref<SceneObject>& page : _introPages) {
    if (page) page->Destroy();
  }
  if (const Ref<Carousel> carousel = IntroCarousel()) carousel->GoToPanel(0);
  // Emptying both lists lets a second call find nothing left to destroy.
  _introPages.clear();
  for (const Ref<Toggle>& toggle : _introPageToggleList) {
    if (toggle) toggle->Owner().Destroy();
  }
  _introPageToggleList.clear();
}

void AssetPreBundleDownloadView::CloseNativeLoader() {
  StorybookStarterNativeService().CloseNativeLoader();
}

void AssetPreBundleDownloadView::CleanUp() {
  // The panel is empty when the object has no holder, and OnDestroy still comes through here.
  if (_introMainPanel) {
    RemoveCodeListeners(_introMainPanel->ErrorMsgDialogRetryBtn);
    RemoveCodeListeners(_introMainPanel->AssetErrorMsgDialogRetryBtn);
  }
  if (_isIntroPageInstantiate) CloseAllIntroductionPage();
}

Task<> AssetPreBundleDownloadView::OnClose() {
  CleanUp();
  return DownloadView::OnClose();
}

}  // namespace miravo
