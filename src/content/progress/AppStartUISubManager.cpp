/*
 * Drives the first download canvas of a patch update from the signals of a shared bus. The start
 * signal creates the canvas and keeps its view, to which progress and error signals are then
 * passed; without a view they display nothing, except that an unreachable network creates the
 * canvas itself. When the bundle pre-download signal arrives, the display goes over to
 * `AssetBundleUISubManger` and this class stops listening.
 */
#include "content/progress/AppStartUISubManager.h"

#include "content/progress/AssetBundleUISubManger.h"
#include "content/progress/DownloadProgress.h"
#include "content/update/PatchUpdateSignalBus.h"
#include "platform/core/loop/Waits.h"
#include "ui/download/ResourcesAAppInitView.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

AppStartUISubManager::AppStartUISubManager(Ref<PatchUpdateSignalBus> signalBus,
                                           Ref<IUIManager> uiManager,
                                           Ref<AssetBundleUISubManger> assetBundleUISubManger)
    : _signalBus(std::move(signalBus)),
      _uiManager(std::move(uiManager)),
      _assetBundleUISubManger(std::move(assetBundleUISubManger)) {}

// A handler added here needs its `Remove` in `Dispose`, with the same method, or it would still be
// called after the hand-over.
void AppStartUISubManager::Initialize() {
  _signalBus->OnStartUpdateCommandExecution.Add(this, &AppStartUISubManager::InitViewStatue);
  _signalBus->OnFetchInitJsonSignal.Add(this, &AppStartUISubManager::OnFetchInitJsonSignal);
  _signalBus->OnPatchUpdateStartSignal.Add(this, &AppStartUISubManager::OnPatchUpdateStartSignal);
  _signalBus->OnNetworkUnreachableSignal.Add(this,
                                             &AppStartUISubManager::OnNetworkUnreachableSignal);
  _signalBus->OnShowNetworkErrorSignal.Add(this, &AppStartUISubManager::OnShowNetworkErrorSignal);
  _signalBus->OnProgressUpdate.Add(this, &AppStartUISubManager::OnProgressUpdate);
  _signalBus->OnEndAssetBundlePreDownloadSignal.Add(
      this, &AppStartUISubManager::OnEndAssetBundlePreDownloadSignal);
}

void AppStartUISubManager::Dispose() {
  _signalBus->OnStartUpdateCommandExecution.Remove(this, &AppStartUISubManager::InitViewStatue);
  _signalBus->OnFetchInitJsonSignal.Remove(this, &AppStartUISubManager::OnFetchInitJsonSignal);
  _signalBus->OnPatchUpdateStartSignal.Remove(this,
                                              &AppStartUISubManager::OnPatchUpdateStartSignal);
  _signalBus->OnNetworkUnreachableSignal.Remove(this,
                                                &AppStartUISubManager::OnNetworkUnreachableSignal);
  _signalBus->OnShowNetworkErrorSignal.Remove(this,
                                              &AppStartUISubManager::OnShowNetworkErrorSignal);
  _signalBus->OnProgressUpdate.Remove(this, &AppStartUISubManager::OnProgressUpdate);
  _signalBus->OnEndAssetBundlePreDownloadSignal.Remove(
      this, &AppStartUISubManager::OnEndAssetBundlePreDownloadSignal);
}

// Later progress is measured against this total, so it has to arrive before the first progress
// signal. The count returns to zero so that a new run does not begin with the bytes of the last.
Task<> AppStartUISubManager::InitViewStatue(int64_t totalBytes) {
  _currentDownloadedBytes = 0;
  _totalProgress = totalBytes;
  co_return;
}

Task<> AppStartUISubManager::OnFetchInitJsonSignal() {
  if (_initView) _initView->DisplayInitProcedureText();
  co_return;
}

Task<> AppStartUISubManager::OnPatchUpdateStartSignal() {
  // The canvas is shown within this delivery, so the signals after it find the view.
  InstantiatePanelFromResources().Forget();
  co_return;
}

Task<> AppStartUISubManager::OnNetworkUnreachableSignal() {
  // Without network the update gives up before its start signal, so on a first try there is no
  // canvas yet: the visitor would face a blank screen with no way to retry.
  if (!_initView) {
    co_await InstantiatePanelFromResources();
    // A new view brings its widgets to their first look when it starts, before the next
    // frame's update; the dialog goes over that look, not under it.
    co_await NextFrame();
  }
  // The canvas may have come without the view, so the pointer is tested again after the wait.
  if (_initView) _initView->ShowNetworkNotReachableErrorDialog();
}

Task<> AppStartUISubManager::OnShowNetworkErrorSignal() {
  if (_initView) _initView->ShowHttpErrorDialog();
  co_return;
}

Task<> AppStartUISubManager::OnProgressUpdate(int64_t downloadedBytes) {
  // The signal carries a running total, not an increment: 300 and then 500 leave 500, not 800.
  _currentDownloadedBytes = downloadedBytes;
  if (_initView) _initView->SetProgressBar(ProgressOf(_currentDownloadedBytes, _totalProgress));
  co_return;
}

Task<> AppStartUISubManager::OnEndAssetBundlePreDownloadSignal() {
  // The order matters: the next panel is requested and awaited before the canvas closes, so that
  // the visitor is not left without either. Listening ends before the close, so that no later
  // signal reaches the view of a closed canvas.
  co_await _assetBundleUISubManger->InstantiatePanel();
  Dispose();
  _uiManager->CloseResourceDownloadCanvas();
}

Task<> AppStartUISubManager::InstantiatePanelFromResources() {
  const Ref<UIPanel> panel = co_await _uiManager->ShowResourceDownloadCanvas();
  Log::Info(panel ? "App-init canvas: " + panel->Owner().Path()
                  : std::string("App-init canvas: none"));
  // A panel without the view sets `_initView` to null. The handlers then skip their display, and
  // the next unreachable signal tries to create the canvas again.
  _initView = FindView<ResourcesAAppInitView>(panel);
  if (!_initView) Log::Error("Failed to load ResourcesAAppInitView from resources.");
}

}  // namespace miravo
