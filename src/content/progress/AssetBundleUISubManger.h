#pragma once

#include <cstdint>

#include "platform/core/tasks/Task.h"
#include "platform/inject/Service.h"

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
class AssetBundleUISubManger : public Service<IInitializable> {
 public:
  AssetBundleUISubManger(Ref<IUIManager> uiManager, Ref<PatchUpdateSignalBus> signalBus);

  void Initialize() override;
  /// Stops hearing the update.
  void Dispose();

  /// Shows the pre-download panel and takes its view. Called by the app-init sub-manager at the
  /// end of the pre-download step.
  Task<> InstantiatePanel();

 private:
  Task<> OnShowNetworkErrorSignal();
  Task<> OnNetworkUnreachableSignal();
  Task<> OnProgressUpdate(int64_t downloadedBytes);
  Task<> OnFetchInitJsonSignal();
  Task<> OnStartUpdateCommandExecution(int64_t totalBytes);
  Task<> OnFinishPatchUpdateSignal();

  Ref<IUIManager> _uiManager;
  Ref<PatchUpdateSignalBus> _signalBus;
  Ref<AssetPreBundleDownloadView> _preDownloadView;
  int64_t _totalProgress = 0;
  int64_t _currentDownloadedBytes = 0;
};

}  // namespace miravo
