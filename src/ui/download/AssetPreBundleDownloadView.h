#pragma once

#include <vector>

#include "ui/download/DownloadView.h"

namespace miravo {

class Carousel;
class IntroductionAssetDownloadPanel;
class RectTransform;
class SubSceneObjectManager;
class Toggle;

/// The pre-download view: a downloaded template that shows the storybook's title and, once the
/// main download shows progress, a carousel of introduction pages to browse while the rest
/// arrives. When it starts it closes the host's own loading screen. A download error leaves it in
/// place with a retry button; no network shows its retry dialog.
///
/// The view takes its widgets from the `IntroductionAssetDownloadPanel` on its own object.
///
/// Methods that a template may wire: `SetupIntroductionPageByFilter`, `CloseAllIntroductionPage`,
/// `CloseNativeLoader`, besides those of `DownloadView`.
class AssetPreBundleDownloadView : public DownloadView {
 public:
  /// Makes the introduction pages on the first call; every call hides the download-error retry
  /// button and moves the bar.
  void SetProgressBar(float progress) override;
  /// Shows the title, the carousel, the downloading text and the bar.
  void DisplayProgressBar() override;
  /// No dialog: the status line asks to retry, and the download-error retry button appears.
  void ShowHttpErrorDialog() override;

  /// Shows the carousel with its widgets, and makes its pages and their dots the first time.
  void SetupIntroductionPageByFilter();
  /// Destroys the pages and their dots, and brings the carousel back to its first page.
  void CloseAllIntroductionPage();
  /// Tells the host app to close its own loading screen.
  void CloseNativeLoader();

  Ref<RectTransform> IntroScrollViewRT() const;
  Ref<Toggle> Pagination() const;
  Ref<Carousel> IntroCarousel() const;

  /// Lets go of both retry buttons and removes the pages, then closes as every panel does.
  Task<> OnClose() override;

  void Inject(const Injector& inject) override;
  void Methods(MethodList& methods) override;

 protected:
  Ref<AssetDownloadPanel> Widgets() const override;
  void SetUp() override;

  void OnWake() override;
  /// Wires the home button, sets up and closes the host's loading screen.
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnMsgDialogRetryClicked();
  void OnAssetDialogRetryClicked();
  /// Lets go of both retry buttons and removes the pages; once is enough.
  void CleanUp();

  Ref<IntroductionAssetDownloadPanel> _introMainPanel;
  Ref<SubSceneObjectManager> _subSceneObjectManager;
  bool _isIntroPageInstantiate = false;
  std::vector<Ref<SceneObject>> _introPages;
  std::vector<Ref<Toggle>> _introPageToggleList;
};

}  // namespace miravo
