#pragma once

#include "ui/download/DownloadViewFollower.h"

namespace miravo {

class AssetBundleUISubManger;
class IUIManager;
class PatchUpdateSignalBus;
class ResourcesAAppInitView;

/// Follows the patch update from its start to the end of its pre-download step on the app-init
/// canvas, which is built into the app: it shows the canvas when the update starts, passes the
/// init text, progress and both error dialogs to the canvas's view, and at the end of the
/// pre-download step hands over to the pre-download panel and closes the canvas. After the
/// hand-over it hears nothing more in this scene.
///
/// An update that finds no network ends before its start signal; the canvas is then shown for the
/// no-network dialog, so that the visitor has a retry and a way home.
///
/// A singleton of the storybook scene. Main thread only.
class AppStartUISubManager : public DownloadViewFollower {
 public:
  AppStartUISubManager(Ref<PatchUpdateSignalBus> signalBus, Ref<IUIManager> uiManager,
                       Ref<AssetBundleUISubManger> assetBundleUISubManger);

  void Initialize() override;
  /// Stops hearing the update.
  void Dispose();

 private:
  Ref<DownloadView> View() const override;
  Task<> InitViewStatue(int64_t totalBytes);
  Task<> OnPatchUpdateStartSignal();
  Task<> OnNetworkUnreachableSignal();
  Task<> OnEndAssetBundlePreDownloadSignal();
  Task<> InstantiatePanelFromResources();

  Ref<PatchUpdateSignalBus> _signalBus;
  Ref<IUIManager> _uiManager;
  Ref<AssetBundleUISubManger> _assetBundleUISubManger;
  Ref<ResourcesAAppInitView> _initView;
};

}  // namespace miravo
