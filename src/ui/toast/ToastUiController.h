#pragma once

#include <any>
#include <string>

#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class Animator;
class IUIManager;

/// The content of a toast, which sets itself up as the toast opens and may hold it open for as
/// long as it needs.
class ToastComponent : public Component, public IInjectable {
 public:
  virtual void SetUp() = 0;
  /// The toast's display time starts once this is done.
  virtual Task<> OnWaitingToast() = 0;

  void Inject(const Injector& inject) override;

 protected:
  /// For content that opens panels.
  Ref<IUIManager> UIManager;
};

/// Plays one toast, on the root of its template: the open animation, the wait, the close
/// animation. Each trigger leads to a state of its own name on layer 0 of the animator, and its
/// step is done once that state has played. Without an animator or a trigger a step is done at
/// once; the display time applies anyway.
class ToastUiController : public Component {
 public:
  /// The toast key it was made for.
  std::string ToastKey;
  /// What the toast is about, as it was shown; its content reads it.
  std::any UserData;
  /// Seconds of scaled time between the open and the close.
  float DisplayDuration = 0;

  void SetActive(bool isActive);
  Task<> OnOpen();
  Task<> OnWaiting();
  Task<> OnClose();

  void Fields(FieldList& fields) override;

 private:
  Task<> AnimateTriggerAsync(std::string animationKey);

  Ref<Animator> _animator;
  std::string _openPanelTriggerName;
  std::string _closePanelTriggerName;
  Ref<ToastComponent> _toastComponent;
};

}  // namespace miravo
