#include "ui/download/AssetBundleUISubManger.h"

#include "content/update/PatchUpdateSignalBus.h"
#include "ui/download/AssetPreBundleDownloadView.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

AssetBundleUISubManger::AssetBundleUISubManger(Ref<IUIManager> uiManager,
                                               Ref<PatchUpdateSignalBus> signalBus)
    : _uiManager(std::move(uiManager)), _signalBus(std::move(signalBus)) {}

void AssetBundleUISubManger::Initialize() {
  PatchUpdateSignalBus& bus = *_signalBus;
  bus.OnShowNetworkErrorSignal.Add(this, &AssetBundleUISubManger::OnShowNetworkErrorSignal);
  bus.OnNetworkUnreachableSignal.Add(this, &AssetBundleUISubManger::OnNetworkUnreachableSignal);
  bus.OnProgressUpdate.Add(this, &AssetBundleUISubManger::OnProgressUpdate);
  bus.OnFetchInitJsonSignal.Add(this, &AssetBundleUISubManger::OnFetchInitJsonSignal);
  bus.OnStartUpdateCommandExecution.Add(this,
                                        &AssetBundleUISubManger::OnStartUpdateCommandExecution);
  bus.OnFinishPatchUpdateSignal.Add(this, &AssetBundleUISubManger::OnFinishPatchUpdateSignal);
}

void AssetBundleUISubManger::Dispose() {
  PatchUpdateSignalBus& bus = *_signalBus;
  bus.OnShowNetworkErrorSignal.Remove(this, &AssetBundleUISubManger::OnShowNetworkErrorSignal);
  bus.OnNetworkUnreachableSignal.Remove(this, &AssetBundleUISubManger::OnNetworkUnreachableSignal);
  bus.OnProgressUpdate.Remove(this, &AssetBundleUISubManger::OnProgressUpdate);
  bus.OnFetchInitJsonSignal.Remove(this, &AssetBundleUISubManger::OnFetchInitJsonSignal);
  bus.OnStartUpdateCommandExecution.Remove(this,
                                           &AssetBundleUISubManger::OnStartUpdateCommandExecution);
  bus.OnFinishPatchUpdateSignal.Remove(this, &AssetBundleUISubManger::OnFinishPatchUpdateSignal);
}

Ref<DownloadView> AssetBundleUISubManger::View() const { return _preDownloadView; }

Task<> AssetBundleUISubManger::InstantiatePanel() {
  const Ref<UIPanel> panel = co_await _uiManager->ShowPreDownloadPanelByKey("APP_INIT_CANVAS");
  _preDownloadView = FindView<AssetPreBundleDownloadView>(panel);
  if (!_preDownloadView) {
    Log::Error(
        "Failed to load ResourcesAAppInitView from resources. it is normal if you got once, "
        "because resource load and pre bundle load signal bus progress is bound together");
  }
}

Task<> AssetBundleUISubManger::OnFinishPatchUpdateSignal() {
  Dispose();
  _uiManager->ClosePreDownloadPanelByKey();
  co_return;
}

}  // namespace miravo
