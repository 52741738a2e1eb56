/*
 * Turns toast keys into instances and plays them in turn. ShowToast builds an instance, appends it
 * to _queue and calls Play, which leaves at once while _currentToast is set. Otherwise Play takes
 * the head and runs its steps under a fresh cancellation token. Hide clears _currentToast, cancels
 * that token and calls Play again, so the two drain the queue between them. A sequence checks
 * IsCurrent before each step, because its toast may be hidden from elsewhere while it waits.
 */
#include "ui/toast/ToastManager.h"

#include "content/config/StoryBookConfig.h"
#include "content/resources/UiComponent.h"
#include "platform/core/tasks/Combinators.h"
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

Task<> ToastManager::ShowToast(std::string toastKey, std::any userData) {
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
    // An instance without a controller never reaches the queue, so nothing else here would destroy
    // it.
    if (instance) instance->Destroy();
    co_return;
  }
  toast->ToastKey = std::move(toastKey);
  toast->UserData = std::move(userData);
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
  // Hide cancelled the previous toast's source, and a token from that one would end this toast's
  // first step at once.
  _currentToastHidden = CancellationSource();
  const CancellationToken hidden = _currentToastHidden.Token();
  toast->SetActive(true);
  toast->Owner().SetParent(_toastRoot ? Ref<SceneObject>(_toastRoot->Owner()) : nullptr,
                           Keep::LocalPlacement);
  // Each step is the toast's own: once it is hidden, by whoever plays the next, this sequence ends.
  if (IsCurrent(toast) && !co_await Played(toast->OnOpen(), hidden)) co_return;
  if (IsCurrent(toast) && !co_await Played(toast->OnWaiting(), hidden)) co_return;
  if (IsCurrent(toast) && !co_await Played(toast->OnClose(), hidden)) co_return;
  if (IsCurrent(toast)) co_await Hide();
}

Task<bool> ToastManager::Played(Task<> step, CancellationToken hidden) {
  try {
    co_await WithCancellation(step, hidden);
    co_return true;
  } catch (const CanceledError&) {
    // A cancellation that did not come from this toast's token is passed on to the caller.
    if (!hidden.IsCanceled()) throw;
  } catch (const std::exception&) {
    // Left on screen, the toast would hold back every toast after it.
    Log::Exception(std::current_exception());
    // True lets the sequence go on, so a toast whose open step fails still waits and closes.
    co_return true;
  }
  step.Stop();
  co_return false;
}

Task<> ToastManager::Hide() {
  if (!_currentToast) {
    Log::Warning("No current toast to hide.");
    co_return;
  }
  // Cleared before the cancel, so that a sequence woken by it finds its toast no longer current
  // and leaves the next one alone. The cancel in turn comes before Play, which replaces the
  // source.
  const Ref<ToastUiController> toast = std::exchange(_currentToast, nullptr);
  toast->SetActive(false);
  toast->Owner().Destroy();
  _currentToastHidden.Cancel();
  if (!_queue.empty()) co_await Play();
}

Task<> ToastManager::HideToast(std::string toastKey) {
  if (!_currentToast || _currentToast->ToastKey != toastKey) {
    Log::Warning("No current toast with key '" + toastKey + "' to hide.");
  }
  co_await Hide();
}

Task<> ToastManager::HideAllToasts() {
  // The queue is emptied first, since Hide plays whatever is left in it.
  while (!_queue.empty()) {
    const Ref<ToastUiController> toast = _queue.front();
    _queue.pop_front();
    if (toast) toast->Owner().Destroy();
  }
  if (_currentToast) co_await Hide();
}

void ToastManager::Dispose() {
  // Both fields are emptied before the cancel, so a sequence that it wakes finds no current toast
  // and no queue to play.
  for (const Ref<ToastUiController>& toast : std::exchange(_queue, {})) {
    if (toast) toast->Owner().Destroy();
  }
  if (const Ref<ToastUiController> toast = std::exchange(_currentToast, nullptr)) {
    toast->Owner().Destroy();
  }
  _currentToastHidden.Cancel();
}

}  // namespace miravo
