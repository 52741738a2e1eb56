#include "ui/toast/ToastManager.h"

#include "content/config/StoryBookConfig.h"
#include "content/resources/UiComponent.h"
#include "platform/widgets/layout/RectTransform.h"
#include "shell/objects/MainSceneObjectManager.h"
#include "ui/toast/ToastUiController.h"

namespace miravo {

ToastManager::ToastManager(Ref<UiComponent> uiComponent,
                           Ref<MainSceneObjectManager> mainSceneObjectManager,
                           Ref<IStoryBookConfig> storyBookConfig)
    : _toastRoot(uiComponent->ToastRoot),
      _mainSceneObjectManager(std::move(mainSceneObjectManager)),
      _storyBookConfig(std::move(storyBookConfig)) {}

Task<> ToastManager::ShowToast(std::string toastKey) {
  const Ref<UiModel> model = _storyBookConfig->ToastUiModel();
  const std::string prefix = model ? model->Prefix.value_or("") : "";
  if (prefix.empty()) {
    Log::Error("Toast UI prefix is not set in the configuration.");
    co_return;
  }
  const Ref<SceneObject> instance =
      co_await _mainSceneObjectManager->InstantiateGameObject(prefix + model->GetPath(toastKey));
  const Ref<ToastUiController> toast =
      instance ? instance->GetComponent<ToastUiController>() : nullptr;
  if (!toast) {
    Log::Error("Failed to instantiate toast prefab: " + toastKey);
    if (instance) instance->Destroy();
    co_return;
  }
  toast->ToastKey = std::move(toastKey);
  _queue.push_back(toast);
  co_await Play();
}

bool ToastManager::IsCurrent(const Ref<ToastUiController>& toast) const {
  return toast && _currentToast == toast;
}

Task<> ToastManager::Play() {
  if (_currentToast) {
    Log::Warning(
        "A toast is already being displayed. Waiting for it to finish before showing the next "
        "one.");
    co_return;
  }
  // A queued toast may have gone with its scene objects meanwhile.
  Ref<ToastUiController> toast;
  while (!toast && !_queue.empty()) {
    toast = _queue.front();
    _queue.pop_front();
  }
  if (!toast) co_return;
  _currentToast = toast;
  toast->SetActive(true);
  toast->Owner().SetParent(_toastRoot ? Ref<SceneObject>(_toastRoot->Owner()) : nullptr,
                           Keep::LocalPlacement);
  if (IsCurrent(toast)) co_await toast->OnOpen();
  if (IsCurrent(toast)) co_await toast->OnWaiting();
  if (IsCurrent(toast)) co_await toast->OnClose();
  if (IsCurrent(toast)) co_await Hide();
}

Task<> ToastManager::Hide() {
  if (!_currentToast) {
    Log::Warning("No current toast to hide.");
    co_return;
  }
  const Ref<ToastUiController> toast = std::exchange(_currentToast, nullptr);
  toast->SetActive(false);
  toast->Owner().Destroy();
  if (!_queue.empty()) co_await Play();
}

Task<> ToastManager::HideToast(std::string toastKey) {
  if (!_currentToast || _currentToast->ToastKey != toastKey) {
    Log::Warning("No current toast with key '" + toastKey + "' to hide.");
  }
  co_await Hide();
}

Task<> ToastManager::HideAllToasts() {
  while (!_queue.empty()) {
    const Ref<ToastUiController> toast = _queue.front();
    _queue.pop_front();
    if (toast) toast->Owner().Destroy();
  }
  if (_currentToast) co_await Hide();
}

}  // namespace miravo
