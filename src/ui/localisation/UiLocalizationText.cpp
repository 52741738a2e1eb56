/*
 * Looks the key up through the localization service and writes the result into the Text on the
 * same object. UpdateText does all of it in one call and checks what it needs in order, first the
 * Text, then the service, then the key, so each gap ends the call with its own log line.
 */
#include "ui/localisation/UiLocalizationText.h"

#include "content/localisation/ILocalizationService.h"
#include "content/resources/UiComponent.h"
#include "platform/widgets/text/Text.h"
#include "shell/settings/AppSymbols.h"

namespace miravo {

void UiLocalizationText::Inject(const Injector& inject) {
  inject.Optional(_localizationService);
  inject.Optional(_language);
  inject.Optional(_uiComponent);
}

void UiLocalizationText::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("key", key);
}

void UiLocalizationText::UpdateText() {
  const Ref<Text> text = Owner().GetComponent<Text>();
  if (!text) {
    Log::Error("Text component not found on UiLocalizationText.");
    return;
  }
  if (!_localizationService) {
    Log::Error("ILocalizationService not injected into UiLocalizationText.");
    return;
  }
  const std::string& name = Owner().Name();
  if (key.empty()) {
    Log::Error("Localization key is not set in UiLocalizationText.\ngameobject:" + name);
    // An empty key blanks the text, unlike a key without a translation, which leaves the old text
    // standing.
    text->SetText("");
    return;
  }
  if (AppSymbols::Environment() != EnvironmentEnum::PRODUCTION) {
    const Language language = _language ? *_language : Language::NONE;
    if (language == Language::zhHK || language == Language::zhCN) {
      if (_uiComponent && _uiComponent->_chineseFont) text->SetFont(_uiComponent->_chineseFont);
    } else if (language == Language::NONE) {
      text->SetBestFit(20, text->FontSize());
    }
  }
  std::string localised = _localizationService->GetText(key);
  // An empty answer and the key handed back both count as missing.
  if (localised.empty() || localised == key) {
    Log::Warning("Missing localization for key: " + key +
                 " in UiLocalizationText.\ngameobject:" + name);
    return;
  }
  text->SetText(std::move(localised));
}

}  // namespace miravo
