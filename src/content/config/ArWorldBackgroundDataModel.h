#pragma once

#include "platform/render/pictures/Sprite.h"
#include "platform/widgets/graphics/Image.h"

namespace miravo {

/// A world's background picture and how it is drawn.
struct ArWorldBackgroundDataModel {
  Ref<Sprite> BackgroundSprite;
  ImageType BackgroundType = ImageType::Simple;
};

}  // namespace miravo
