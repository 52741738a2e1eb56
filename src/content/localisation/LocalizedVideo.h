#pragma once

#include <string>

#include "content/localisation/ILocalizationService.h"
#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

/// Opens, without playing it, the video of the visitor's language into the object's player: the
/// localised path of `key`, below the persistent data path. A key without a path leaves the player
/// as it is.
class LocalizedVideo : public Component, public IInjectable {
 public:
  std::string key;

  void Inject(const Injector& inject) override { inject(_localizationService); }
  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;

 private:
  Ref<ILocalizationService> _localizationService;
};

}  // namespace miravo
