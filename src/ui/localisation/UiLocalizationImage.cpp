/*
 * Puts a sprite for the visitor's language into the Image on the same object, in two ways. The
 * first component looks its key up in the loaded settings, fills the language's name into the path
 * it finds and loads that asset, so its sprite arrives through a coroutine that OnEnable only
 * begins. The second picks among sprites it already holds and is done within the call. Both take
 * the language as an optional injection but treat a missing one differently: the first goes on
 * with NONE, the second logs an error and leaves the image as it was.
 */
#include "ui/localisation/UiLocalizationImage.h"

#include <algorithm>

#include "content/bundles/IAssetLoader.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "platform/core/base/Enums.h"
#include "platform/core/base/Format.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/templates/References.h"
#include "platform/widgets/graphics/Image.h"

namespace miravo {

void UiLocalizationImage::Inject(const Injector& inject) {
  inject(_configLoader, _assetLoader);
  inject.Optional(_language);
}

void UiLocalizationImage::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("key", key);
  fields("isSetNativeSize", isSetNativeSize);
}

void UiLocalizationImage::OnEnable() { HostRoutine(Load()).Forget(); }

Task<> UiLocalizationImage::Load() {
  const Ref<Image> image = Owner().GetComponent<Image>();
  const Ref<IntroductionPageSettingDataModel> settings =
      co_await _configLoader->GetAsync<IntroductionPageSettingDataModel>(false);

  // The key doubles as the mark for "nothing found". The pattern changes only when an entry has a
  // non-empty value, so the one comparison below catches missing settings, a missing entry, an
  // empty value and a value equal to the key.
  std::string pattern = key;
  if (settings && settings->LocalisedResourcesPath) {
    const auto& entries = *settings->LocalisedResourcesPath;
    const auto entry = std::ranges::find_if(entries, [&](const auto& e) { return e.Key == key; });
    if (entry != entries.end() && !entry->Value.empty()) pattern = entry->Value;
  }
  if (pattern == key) {
    Log::Error("unable to find url : " + pattern + " for key : " + key);
    co_return;
  }
  // A pattern "intro/{0}/step" with the language ja becomes "intro/ja/step". Without an injected
  // language the name of NONE is filled in.
  const std::string path = Format(pattern, EnumName(_language ? *_language : Language::NONE));
  Log::Info("Loading " + path);
  const Ref<Sprite> sprite = co_await _assetLoader->LoadAsset<Sprite>(path);
  if (!image) co_return;
  image->SetSprite(sprite);
  if (isSetNativeSize) image->SetNativeSize();
}

void UiLocalizationImageV2::Inject(const Injector& inject) { inject.Optional(_language); }

void UiLocalizationImageV2::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("spriteEnUS", spriteEnUS);
  fields("spriteZhCN", spriteZhCN);
  fields("spriteZhHK", spriteZhHK);
  fields("spriteJa", spriteJa);
  fields("spriteKo", spriteKo);
  fields("isSetNativeSize", isSetNativeSize);
  fields("_image", _image);
}

std::string UiLocalizationImageV2::Tag() const { return "[" + Owner().Name() + "]"; }

void UiLocalizationImageV2::OnEnable() {
  Initialize();
  UpdateImage();
}

void UiLocalizationImageV2::RefreshImage() {
  // A disabled component can skip this, since OnEnable chooses the sprite afresh by the language
  // of that moment.
  if (!IsActiveAndEnabled() || !Owner().IsActiveInHierarchy()) return;
  Initialize();
  UpdateImage();
}

void UiLocalizationImageV2::Initialize() {
  // Looked up only while empty, so an image set through Fields wins over the one on this object.
  if (!_image) _image = Owner().GetComponent<Image>();
  if (!_image) Log::Error(Tag() + " UiLocalizationImageV2: Image component not found!");
}

void UiLocalizationImageV2::UpdateImage() {
  if (!_image || !_language) {
    Log::Error(Tag() +
               " UiLocalizationImageV2: Cannot update image. Image component or Language service "
               "is missing.");
    return;
  }
  // A copy, so that the default below leaves the injected language itself unchanged.
  Language language = *_language;
  if (language == Language::NONE) {
    Log::Warning(Tag() + " UiLocalizationImageV2: Current language is NONE. Defaulting to enUS.");
    language = Language::enUS;
  }
  const Ref<Sprite> sprite = GetSpriteForLanguage(language);
  _image->SetSprite(sprite);
  // An empty sprite has no size of its own to take over, so the size is left alone then.
  if (isSetNativeSize && sprite) _image->SetNativeSize();
}

Ref<Sprite> UiLocalizationImageV2::GetSpriteForLanguage(Language language) const {
  Ref<Sprite> sprite;
  switch (language) {
    // UpdateImage has already turned NONE into English, so this case serves those who call the
    // method directly.
    case Language::NONE:
      Log::Warning(Tag() +
                   " UiLocalizationImageV2: GetSpriteForLanguage called with NONE. Defaulting to "
                   "enUS.");
      sprite = spriteEnUS;
      break;
    case Language::enUS:
      sprite = spriteEnUS;
      break;
    case Language::zhHK:
      sprite = spriteZhHK;
      break;
    case Language::zhCN:
      sprite = spriteZhCN;
      break;
    case Language::ja:
      sprite = spriteJa;
      break;
    case Language::ko:
      sprite = spriteKo;
      break;
    default:
      Log::Error(Format(
          "[{0}] UiLocalizationImageV2: Unhandled language enum value '{1}'. Defaulting to enUS.",
          Owner().Name(), static_cast<int>(language)));
      sprite = spriteEnUS;
  }
  // For ko without spriteKo this warns and returns spriteEnUS. For enUS without a sprite there is
  // nothing else to fall back to, so the warning is left out and the error below reports it.
  if (!sprite) {
    if (language != Language::enUS) {
      Log::Warning(Format(
          "[{0}] UiLocalizationImageV2: Sprite for language '{1}' is null. Falling back to enUS.",
          Owner().Name(), EnumName(language)));
    }
    sprite = spriteEnUS;
  }
  if (!sprite) {
    Log::Error(Tag() +
               " UiLocalizationImageV2: Fallback sprite 'spriteEnUS' is also null! Cannot display "
               "image.");
  }
  return sprite;
}

void UiLocalizationImageV2::Validate() const {
  if (!spriteEnUS) {
    Log::Warning(Tag() +
                 " UiLocalizationImageV2: The 'spriteEnUS' field is mandatory and should not be "
                 "null.");
  }
  if (!Owner().GetComponent<Image>()) {
    Log::Error(Tag() + " UiLocalizationImageV2: Missing required Image component.");
  }
}

}  // namespace miravo
