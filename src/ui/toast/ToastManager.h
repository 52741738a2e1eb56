#pragma once

#include <deque>

#include "platform/core/tasks/Cancellation.h"
#include "platform/inject/Service.h"
#include "ui/toast/IToastManager.h"

namespace miravo {

class IStoryBookConfig;
class MainSceneObjectManager;
class RectTransform;
class ToastUiController;
class UiComponent;

/// The toast queue of a storybook scene, bound under `IToastManager` and itself. Toasts come from
/// the templates of the storybook's toast model, and go below the toast root while on screen.
///
/// A toast's sequence acts on its own toast only: once that is hidden from outside, the sequence
/// ends, and whoever hid it plays the next.
///
/// The toast root outlives the scene, and a sequence ends with it: as the scope ends, the toasts
/// still queued or on screen are destroyed with it.
class ToastManager : public Service<IToastManager, IDisposable> {
 public:
  ToastManager(Ref<UiComponent> uiComponent, Ref<MainSceneObjectManager> mainSceneObjectManager,
               Ref<IStoryBookConfig> storyBookConfig);

  Task<> ShowToast(std::string toastKey, std::any userData = {}) override;
  Task<> HideToast(std::string toastKey) override;
  Task<> HideAllToasts() override;
  void Dispose() override;

 private:
  /// Plays the head of the queue, unless a toast is on screen.
  Task<> Play();
  /// Destroys the toast on screen, then plays the next.
  Task<> Hide();
  bool IsCurrent(const Ref<ToastUiController>& toast) const;
  /// False, with the step dropped, when the toast is hidden before the step is done. A step that
  /// fails is logged, and the toast goes on to the next.
  Task<bool> Played(Task<> step, CancellationToken hidden);

  Ref<RectTransform> _toastRoot;
  Ref<MainSceneObjectManager> _mainSceneObjectManager;
  Ref<IStoryBookConfig> _storyBookConfig;
  std::deque<Ref<ToastUiController>> _queue;
  Ref<ToastUiController> _currentToast;
  /// Cancelled when the toast on screen is hidden.
  CancellationSource _currentToastHidden;
};

}  // namespace miravo
