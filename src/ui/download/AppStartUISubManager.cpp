#include "ui/download/AppStartUISubManager.h"

#include "content/update/PatchUpdateSignalBus.h"
#include "platform/core/loop/Waits.h"
#include "ui/download/AssetBundleUISubManger.h"
#include "ui/download/ResourcesAAppInitView.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

AppStartUISubManager::AppStartUISubManager(Ref<PatchUpdateSignalBus> signalBus,
                                           Ref<IUIManager> uiManager,
                                           Ref<AssetBundleUISubManger> assetBundleUISubManger)
    : _signalBus(std::move(signalBus)),
      _uiManager(std::move(uiManager)),
      _assetBundleUISubManger(std::move(assetBundleUISubManger)) {}

void AppStartUISubManager::Initialize() {
  PatchUpdateSignalBus& bus = *_signalBus;
  bus.OnStartUpdateCommandExecution.Add(this, &AppStartUISubManager::InitViewStatue);
  bus.OnFetchInitJsonSignal.Add(this, &AppStartUISubManager::OnFetchInitJsonSignal);
  bus.OnPatchUpdateStartSignal.Add(this, &AppStartUISubManager::OnPatchUpdateStartSignal);
  bus.OnNetworkUnreachableSignal.Add(this, &AppStartUISubManager::OnNetworkUnreachableSignal);
  bus.OnShowNetworkErrorSignal.Add(this, &AppStartUISubManager::OnShowNetworkErrorSignal);
  bus.OnProgressUpdate.Add(this, &AppStartUISubManager::OnProgressUpdate);
  bus.OnEndAssetBundlePreDownloadSignal.Add(
      this, &AppStartUISubManager::OnEndAssetBundlePreDownloadSignal);
}

void AppStartUISubManager::Dispose() {
  PatchUpdateSignalBus& bus = *_signalBus;
  bus.OnStartUpdateCommandExecution.Remove(this, &AppStartUISubManager::InitViewStatue);
  bus.OnFetchInitJsonSignal.Remove(this, &AppStartUISubManager::OnFetchInitJsonSignal);
  bus.OnPatchUpdateStartSignal.Remove(this, &AppStartUISubManager::OnPatchUpdateStartSignal);
  bus.OnNetworkUnreachableSignal.Remove(this, &AppStartUISubManager::OnNetworkUnreachableSignal);
  bus.OnShowNetworkErrorSignal.Remove(this, &AppStartUISubManager::OnShowNetworkErrorSignal);
  bus.OnProgressUpdate.Remove(this, &AppStartUISubManager::OnProgressUpdate);
  bus.OnEndAssetBundlePreDownloadSignal.Remove(
      this, &AppStartUISubManager::OnEndAssetBundlePreDownloadSignal);
}

Ref<DownloadView> AppStartUISubManager::View() const { return _initView; }

Task<> AppStartUISubManager::InitViewStatue(int64_t totalBytes) {
  return OnStartUpdateCommandExecution(totalBytes);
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
  co_await DownloadViewFollower::OnNetworkUnreachableSignal();
}

Task<> AppStartUISubManager::OnEndAssetBundlePreDownloadSignal() {
  co_await _assetBundleUISubManger->InstantiatePanel();
  Dispose();
  _uiManager->CloseResourceDownloadCanvas();
}

Task<> AppStartUISubManager::InstantiatePanelFromResources() {
  const Ref<UIPanel> panel = co_await _uiManager->ShowResourceDownloadCanvas();
  Log::Info(panel ? "App-init canvas: " + panel->Owner().Path()
                  : std::string("App-init canvas: none"));
  _initView = FindView<ResourcesAAppInitView>(panel);
  if (!_initView) Log::Error("Failed to load ResourcesAAppInitView from resources.");
}

}  // namespace miravo
