#pragma once

#include <string>

#include "platform/core/tasks/Task.h"
#include "platform/inject/Service.h"

namespace miravo {

class AssetBundleManager;
class DownloadCanvasHandler;
class IAssetLoader;
class IConfigLoader;
class IUIManager;
class PatchUpdateManager;
class SceneLoader;
class ToBeFixedCleaner;
class UiComponent;

/// Leaves the storybook: back to the host app, or on to another storybook. A single instance of
/// the storybook scene. The home button of the UI roots leaves to the host through it for as long
/// as the scene lasts; the button itself outlives the scene, the listener does not.
class AppLifeCycleManager : public Service<IInitializable, IDisposable> {
 public:
  AppLifeCycleManager(Ref<IUIManager> uiManager, Ref<PatchUpdateManager> patchUpdateManager,
                      Ref<SceneLoader> sceneLoader,
                      Ref<DownloadCanvasHandler> downloadCanvasHandler,
                      Ref<ToBeFixedCleaner> toBeFixedCleaner,
                      Ref<AssetBundleManager> assetBundleManager, Ref<IAssetLoader> assetLoader,
                      Ref<UiComponent> uiComponent, Ref<IConfigLoader> configLoader);

  /// Connects the home button.
  void Initialize() override;
  /// Disconnects it. A leave under way goes no further than the panels' closing.
  void Dispose() override;

  /// Closes every panel, stops the update, removes the download views, cleans up, unloads every
  /// bundle and ends in the client-start scene with "CloseUnity" sent. One leave runs at a time:
  /// a second call meanwhile does nothing.
  Task<> NavigateToBaseApp();
  /// The same clean-up, leaving the engine's other bundle archives loaded, then on to the
  /// storybook that the host entry id selects.
  Task<> NavigateToStoryBook(std::string vantorEntryId);
  /// Asks the visitor whether to leave, with the texts of the "Confirmation" error message.
  Task<> ShowNavigateToBaseAppConfirmationPanel();

 private:
  void OnHomeButton();
  void CleanUp();

  Ref<IUIManager> _uiManager;
  Ref<PatchUpdateManager> _patchUpdateManager;
  Ref<SceneLoader> _sceneLoader;
  Ref<DownloadCanvasHandler> _downloadCanvasHandler;
  Ref<ToBeFixedCleaner> _toBeFixedCleaner;
  Ref<AssetBundleManager> _assetBundleManager;
  Ref<IAssetLoader> _assetLoader;
  Ref<UiComponent> _uiComponent;
  Ref<IConfigLoader> _configLoader;
  bool isProcessing = false;
  bool _isDisposed = false;
};

}  // namespace miravo
