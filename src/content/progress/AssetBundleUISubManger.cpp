/*
 * Shows the progress and errors of the bundle download on a panel of its own. It listens from
 * `Initialize` on, but has no view until `AppStartUISubManager` awaits `InstantiatePanel`; until
 * then signals change at most the byte counts. The finish signal ends the listening and closes the
 * panel.
 */
#include "content/progress/AssetBundleUISubManger.h"

#include "content/progress/DownloadProgress.h"
#include "content/update/PatchUpdateSignalBus.h"
#include "ui/download/AssetPreBundleDownloadView.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

AssetBundleUISubManger::AssetBundleUISubManger(Ref<IUIManager> uiManager,
                                               Ref<PatchUpdateSignalBus> signalBus)
    : _uiManager(std::move(uiManager)), _signalBus(std::move(signalBus)) {}

// Listening cannot wait for the panel: the total comes only with the start signal, and a panel
// created later needs it for its first progress value.
void AssetBundleUISubManger::Initialize() {
  _signalBus->OnShowNetworkErrorSignal.Add(this, &AssetBundleUISubManger::OnShowNetworkErrorSignal);
  _signalBus->OnNetworkUnreachableSignal.Add(this,
                                             &AssetBundleUISubManger::OnNetworkUnreachableSignal);
  _signalBus->OnProgressUpdate.Add(this, &AssetBundleUISubManger::OnProgressUpdate);
  _signalBus->OnFetchInitJsonSignal.Add(this, &AssetBundleUISubManger::OnFetchInitJsonSignal);
  _signalBus->OnStartUpdateCommandExecution.Add(
      this, &AssetBundleUISubManger::OnStartUpdateCommandExecution);
  _signalBus->OnFinishPatchUpdateSignal.Add(this,
                                            &AssetBundleUISubManger::OnFinishPatchUpdateSignal);
}

// Mirrors `Initialize` entry by entry; a handler left out here would go on running after the panel
// is closed.
void AssetBundleUISubManger::Dispose() {
  _signalBus->OnShowNetworkErrorSignal.Remove(this,
                                              &AssetBundleUISubManger::OnShowNetworkErrorSignal);
  _signalBus->OnNetworkUnreachableSignal.Remove(
      this, &AssetBundleUISubManger::OnNetworkUnreachableSignal);
  _signalBus->OnProgressUpdate.Remove(this, &AssetBundleUISubManger::OnProgressUpdate);
  _signalBus->OnFetchInitJsonSignal.Remove(this, &AssetBundleUISubManger::OnFetchInitJsonSignal);
  _signalBus->OnStartUpdateCommandExecution.Remove(
      this, &AssetBundleUISubManger::OnStartUpdateCommandExecution);
  _signalBus->OnFinishPatchUpdateSignal.Remove(this,
                                               &AssetBundleUISubManger::OnFinishPatchUpdateSignal);
}

Task<> AssetBundleUISubManger::InstantiatePanel() {
  const Ref<UIPanel> panel = co_await _uiManager->ShowPreDownloadPanelByKey("APP_INIT_CANVAS");
  _preDownloadView = FindView<AssetPreBundleDownloadView>(panel);
  // A missing view is logged, not thrown, so the awaiting `AppStartUISubManager` goes on to close
  // its own canvas, and the handlers here display nothing.
  if (!_preDownloadView) {
    Log::Error(
        "Failed to load ResourcesAAppInitView from resources. it is normal if you got once, "
        "because resource load and pre bundle load signal bus progress is bound together");
  }
}

Task<> AssetBundleUISubManger::OnShowNetworkErrorSignal() {
  if (_preDownloadView) _preDownloadView->ShowHttpErrorDialog();
  co_return;
}

// Creates no panel when there is none, unlike the handler in `AppStartUISubManager`, which shows
// the dialog before the hand-over.
Task<> AssetBundleUISubManger::OnNetworkUnreachableSignal() {
  if (_preDownloadView) _preDownloadView->ShowNetworkNotReachableErrorDialog();
  co_return;
}

Task<> AssetBundleUISubManger::OnProgressUpdate(int64_t downloadedBytes) {
  // The count is kept even without a panel, but a new panel is not given it: its bar is first set
  // by the next progress signal.
  _currentDownloadedBytes = downloadedBytes;
  if (_preDownloadView) {
    _preDownloadView->SetProgressBar(ProgressOf(_currentDownloadedBytes, _totalProgress));
  }
  co_return;
}

Task<> AssetBundleUISubManger::OnFetchInitJsonSignal() {
  if (_preDownloadView) _preDownloadView->DisplayInitProcedureText();
  co_return;
}

Task<> AssetBundleUISubManger::OnStartUpdateCommandExecution(int64_t totalBytes) {
  // Total and count are set together, so that a new run is not measured with a value of the last
  // one.
  _totalProgress = totalBytes;
  _currentDownloadedBytes = 0;
  co_return;
}

Task<> AssetBundleUISubManger::OnFinishPatchUpdateSignal() {
  // Listening ends before the panel closes, so that no later signal reaches its view. The close is
  // requested even when no view was found, since the panel may be showing without one.
  Dispose();
  _uiManager->ClosePreDownloadPanelByKey();
  co_return;
}

}  // namespace miravo
