/*
 * Ties the button's click to leaving for the host app: the listener added on start is removed on
 * destroy with the same object and method, and each click awaits the injected manager's
 * navigation.
 */
#include "gameplay/collection/DemoCollectible.h"

#include "shell/lifecycle/AppLifeCycleManager.h"
#include "ui/controls/SpriteButton.h"

namespace miravo {

void DemoCollectible::Inject(const Injector& inject) { inject(_appLifeCycleManager); }

void DemoCollectible::OnStart() {
  if (_backButton) _backButton->buttonEvents.OnClicked.Add(this, &DemoCollectible::Back);
}

void DemoCollectible::OnDestroy() {
  if (_backButton) _backButton->buttonEvents.OnClicked.Remove(this, &DemoCollectible::Back);
}

Task<> DemoCollectible::Back() { co_await _appLifeCycleManager->NavigateToBaseApp(); }

void DemoCollectible::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_backButton", _backButton);
}

}  // namespace miravo
