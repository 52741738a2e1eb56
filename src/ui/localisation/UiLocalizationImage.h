#pragma once

#include <string>

#include "content/localisation/Language.h"
#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class IAssetLoader;
class IConfigLoader;
class Image;
class Sprite;

/// Shows the sprite of its key in the visitor's language, each time it is enabled: the key names a
/// path pattern of the introduction-page settings, which takes the language's name as {0}.
class UiLocalizationImage : public Component, public IInjectable {
 public:
  std::string key;
  bool isSetNativeSize = false;

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;

 private:
  Task<> Load();

  Ref<IConfigLoader> _configLoader;
  Ref<Language> _language;
  Ref<IAssetLoader> _assetLoader;
};

/// Shows one of five sprites set on the template, by the visitor's language, each time it is
/// enabled; the English one stands in for any that is missing.
class UiLocalizationImageV2 : public Component, public IInjectable {
 public:
  Ref<Sprite> spriteEnUS;
  Ref<Sprite> spriteZhCN;
  Ref<Sprite> spriteZhHK;
  Ref<Sprite> spriteJa;
  Ref<Sprite> spriteKo;
  bool isSetNativeSize = false;

  /// Again, while the component is enabled in an active object.
  void RefreshImage();
  /// Empty, with an error, when not even the English one is set.
  Ref<Sprite> GetSpriteForLanguage(Language language) const;
  /// Reports what the template lacks.
  void Validate() const;

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;

 private:
  void Initialize();
  void UpdateImage();
  /// Begins every line: "[" + the object's name + "]".
  std::string Tag() const;

  Ref<Image> _image;
  Ref<Language> _language;
};

}  // namespace miravo
