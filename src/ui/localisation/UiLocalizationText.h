#pragma once

#include <string>

#include "content/localisation/Language.h"
#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class ILocalizationService;
class UiComponent;

/// Puts the text of its key, in the visitor's language, into the text on its object when it
/// starts and each time it is enabled. A key without a text leaves the template's text. Outside
/// production builds, Chinese texts take the Chinese font, and an unknown language fits the text.
class UiLocalizationText : public Component, public IInjectable {
 public:
  std::string key;

  void UpdateText();

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override { UpdateText(); }
  void OnStart() override { UpdateText(); }

 private:
  Ref<ILocalizationService> _localizationService;
  Ref<Language> _language;
  Ref<UiComponent> _uiComponent;
};

}  // namespace miravo
