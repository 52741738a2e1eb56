/*
 * Shows or hides its own object and applies a storybook's background setting to the image. The
 * object is activated before the setting is checked, so it appears even when there is nothing to
 * apply.
 */
#include "shell/startup/BlankBgController.h"

#include "content/config/StoryBookConfig.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/widgets/graphics/Image.h"

namespace miravo {

void BlankBgController::Activate(const IStoryBookConfig& storyBookConfig) {
  Owner().SetActive(true);
  const Ref<BackgroundImageSetting>& setting = storyBookConfig.ResourcesBgSetting();
  if (!setting || !image) return;

  // A setting without an image path clears the sprite, so one from an earlier call does not
  // linger.
  image->SetSprite(setting->Image ? Resources().Find<Sprite>(*setting->Image) : nullptr);
  image->SetImageType(ParseEnum<ImageType>(setting->Type.value_or(""), LetterCase::Ignored)
                          .value_or(ImageType::Simple));
  // Text that is no colour leaves the current tint.
  if (const auto color = Color::Parse(setting->ColorHex.value_or(""))) image->SetColor(*color);
}

void BlankBgController::Deactivate() { Owner().SetActive(false); }

void BlankBgController::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("image", image);
}

}  // namespace miravo
