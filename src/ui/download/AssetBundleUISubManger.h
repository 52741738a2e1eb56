#pragma once

#include "ui/download/DownloadViewFollower.h"

namespace miravo {

class AssetPreBundleDownloadView;
class IUIManager;
class PatchUpdateSignalBus;

/// Follows the patch update once its pre-download step has brought the downloaded pre-download
/// panel, until the update finishes: progress, the init text and both error dialogs go to that
/// panel's view. It hears the update from the container's start on, so that it knows the total
/// workload announced before the panel exists; until then it only counts.
///
/// After the finish it closes the panel and hears nothing more in this scene. A singleton of the
/// storybook scene. Main thread only.
class AssetBundleUISubManger : public DownloadViewFollower {
 public:
  AssetBundleUISubManger(Ref<IUIManager> uiManager, Ref<PatchUpdateSignalBus> signalBus);

  void Initialize() override;
  /// Stops hearing the update.
  void Dispose();

  /// Shows the pre-download panel and takes its view. Called by the app-init sub-manager at the
  /// end of the pre-download step.
  Task<> InstantiatePanel();

 private:
  Ref<DownloadView> View() const override;
  Task<> OnFinishPatchUpdateSignal();

  Ref<IUIManager> _uiManager;
  Ref<PatchUpdateSignalBus> _signalBus;
  Ref<AssetPreBundleDownloadView> _preDownloadView;
};

}  // namespace miravo
