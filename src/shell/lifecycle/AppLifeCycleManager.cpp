/*
 * Takes the visitor out of a storybook in a fixed order: panels first, then the shared clean-up,
 * then the scene change. The scene can be disposed while the panels close, so both ways out test
 * the disposed flag before they clean up. The home button and the confirmation panel lead into the
 * way back to the host.
 */
#include "shell/lifecycle/AppLifeCycleManager.h"

#include "content/bundles/AssetBundleManager.h"
#include "content/bundles/IAssetLoader.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "content/progress/DownloadCanvasHandler.h"
#include "content/resources/UiComponent.h"
#include "content/update/PatchUpdateManager.h"
#include "platform/io/bundles/BundleAssets.h"
#include "platform/widgets/controls/Button.h"
#include "shell/lifecycle/SceneLoader.h"
#include "shell/lifecycle/ToBeFixedCleaner.h"
#include "ui/error/ErrorMessage.h"
#include "ui/framework/IUIManager.h"

namespace miravo {
namespace {

// Treats a missing map like a missing key. The result points into the map, so the map has to
// outlive it.
template <class T>
const T& At(const OptionalMap<T>& map, std::string_view key) {
  if (map) {
    if (const auto found = map->find(std::string(key)); found != map->end()) return found->second;
  }
  throw KeyNotFoundError("The error messages have no entry '" + std::string(key) + "'.");
}

}  // namespace

AppLifeCycleManager::AppLifeCycleManager(
    Ref<IUIManager> uiManager, Ref<PatchUpdateManager> patchUpdateManager,
    Ref<SceneLoader> sceneLoader, Ref<DownloadCanvasHandler> downloadCanvasHandler,
    Ref<ToBeFixedCleaner> toBeFixedCleaner, Ref<AssetBundleManager> assetBundleManager,
    Ref<IAssetLoader> assetLoader, Ref<UiComponent> uiComponent, Ref<IConfigLoader> configLoader)
    : _uiManager(std::move(uiManager)),
      _patchUpdateManager(std::move(patchUpdateManager)),
      _sceneLoader(std::move(sceneLoader)),
      _downloadCanvasHandler(std::move(downloadCanvasHandler)),
      _toBeFixedCleaner(std::move(toBeFixedCleaner)),
      _assetBundleManager(std::move(assetBundleManager)),
      _assetLoader(std::move(assetLoader)),
      _uiComponent(std::move(uiComponent)),
      _configLoader(std::move(configLoader)) {}

void AppLifeCycleManager::Initialize() {
  if (const auto& button = _uiComponent->_homeButton) {
    button->OnClick.Add(this, &AppLifeCycleManager::OnHomeButton);
  }
}

void AppLifeCycleManager::Dispose() {
  _isDisposed = true;
  // The button belongs to the project and outlives this scene.
  if (const auto& button = _uiComponent->_homeButton) {
    button->OnClick.Remove(this, &AppLifeCycleManager::OnHomeButton);
  }
}

void AppLifeCycleManager::OnHomeButton() { NavigateToBaseApp().Forget(); }

// The update is stopped first, so that it does not go on loading while the next steps clear up.
// GameStarter, which waits on that update, takes the cancellation as a quiet end.
void AppLifeCycleManager::CleanUp() {
  _patchUpdateManager->Interrupt();
  _downloadCanvasHandler->CleanDownloadCanvas();
  _toBeFixedCleaner->Clean();
  _assetBundleManager->UnloadAllLoadedAssetBundle();
  _assetLoader->CleanAssetCache();
}

Task<> AppLifeCycleManager::NavigateToBaseApp() {
  if (isProcessing) co_return;
  co_await OutliveScope();
  isProcessing = true;
  // Clears the flag on every way out, an exception included; otherwise one failed leave would
  // block the home button for the rest of the scene.
  const Finally done([this] { isProcessing = false; });
  co_await _uiManager->DestroyAllPanels();
  // A restart or a switch that went ahead while the panels closed took this storybook's scene
  // away; what there is to clean up now belongs to the next one.
  if (_isDisposed) co_return;
  CleanUp();
  BundleAssets::UnloadAllAssetBundles(true);
  co_await _sceneLoader->NavigateToBaseApp();
}

// Does not take part in isProcessing: if another leave takes the scene away first, the disposed
// flag stops this one. The id is taken by value because it is used only after the waits, when a
// caller's string might be gone.
Task<> AppLifeCycleManager::NavigateToStoryBook(std::string vantorEntryId) {
  co_await OutliveScope();
  co_await _uiManager->DestroyAllPanels();
  if (_isDisposed) co_return;
  CleanUp();
  co_await _sceneLoader->NavigateToStoryBook(std::move(vantorEntryId));
}

Task<> AppLifeCycleManager::ShowNavigateToBaseAppConfirmationPanel() {
  const auto mapping = co_await _configLoader->GetAsync<ErrorMessageMapping>(false);
  // Goes from the confirmation endpoint to its default status and then to its default code. A gap
  // at any level throws, and no panel opens.
  const auto& item =
      At(At(At(mapping->Endpoints, ErrorMessageMapping::ConfirmationKey).ErrorStatusCodes,
            ErrorMessageMapping::DefaultErrorStatusKey)
             .ErrorCodes,
         ErrorMessageMapping::DefaultErrorCodeKey);
  ErrorMessage message(item);
  Log::Info(message.Title.value_or(""));
  // Yes stays in the storybook and No leaves, so the configured texts have to put the question
  // that way round.
  message.YesAction = Callback<void()>(this, [this] { _uiManager->CloseErrorPanel(); });
  message.NoAction = Callback<void()>(this, [this] { NavigateToBaseApp().Forget(); });
  co_await _uiManager->ShowErrorPanel(std::move(message));
}

}  // namespace miravo
