#pragma once

#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class AppLifeCycleManager;
class SpriteButton;

/// The back button of a scene that shows the collectibles on their own: a tap leaves to the host
/// app. The button is the template's `_backButton`; without one the component does nothing.
class DemoCollectible : public Component, public IInjectable {
 public:
  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Task<> Back();

  Ref<AppLifeCycleManager> _appLifeCycleManager;
  Ref<SpriteButton> _backButton;
};

}  // namespace miravo
