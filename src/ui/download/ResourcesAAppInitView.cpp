/*
 * Runs the first start-up screen: a loading text, a bar that stays hidden until progress begins,
 * and a dialog for both kinds of failure. The widgets come from the template field _mainPanel,
 * which must be filled before OnStart leads to SetUp. Pressing retry clears the error display and
 * starts the application again.
 */
#include "ui/download/ResourcesAAppInitView.h"

#include "platform/scene/templates/Wiring.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/Text.h"
#include "ui/download/AssetDownloadPanel.h"
#include "ui/download/DefaultAppKey.h"

namespace miravo {

void ResourcesAAppInitView::SetUp() {
  ShowStatus(DefaultAppKey::GettingDataFromNative);
  if (const Ref<Slider> bar = LoadingBar()) {
    // Hidden before it is reset, so the jump to 0 is not seen. ShowProgress(0) would not do here,
    // as it shows the bar.
    Show(bar, false);
    bar->SetValue(0);
  }
  HideDialog();
  _mainPanel->ErrorMsgDialogRetryBtn->OnClick.Add(this, &ResourcesAAppInitView::OnRetryClicked);
}

void ResourcesAAppInitView::DisplayProgressBar() {
  _showProgressBar = true;
  ShowProgress(0);
}

void ResourcesAAppInitView::SetProgressBar(float progress) {
  // The flag is never set back. After a retry this step is skipped, and ShowProgress itself brings
  // the hidden bar back.
  if (!_showProgressBar) DisplayProgressBar();
  ShowProgress(progress);
}

void ResourcesAAppInitView::ShowNetworkNotReachableErrorDialog() {
  Log::Error("In ResourcesAAppInitCanvasController, Network not reachable error dialog shown");
  DownloadView::ShowNetworkNotReachableErrorDialog();
}

void ResourcesAAppInitView::ShowHttpErrorDialog() {
  Log::Error("In ResourcesAAppInitCanvasController, http error dialog shown");
  // Same sequence as the network error, with other keys; the pre-download view overrides this with
  // a status line instead.
  HideStatus();
  HideProgress();
  ShowDialog(DefaultAppKey::HttpErrorTitle, DefaultAppKey::HttpErrorContent);
}

void ResourcesAAppInitView::OnRetryClicked() {
  HideProgress();
  HideDialog();
  StartApplication();
}

Task<> ResourcesAAppInitView::OnClose() {
  // Only the retry button is released here; the home button is left to DownloadView::OnDestroy.
  if (_mainPanel) RemoveCodeListeners(_mainPanel->ErrorMsgDialogRetryBtn);
  return DownloadView::OnClose();
}

void ResourcesAAppInitView::Fields(FieldList& fields) {
  DownloadView::Fields(fields);
  fields("_mainPanel", _mainPanel);
}

void ResourcesAAppInitView::Methods(MethodList& methods) {
  DownloadView::Methods(methods);
  methods("OnClose", this, &ResourcesAAppInitView::OnClose);
}

}  // namespace miravo
