#pragma once

#include "platform/render/pictures/Sprite.h"
#include "platform/widgets/graphics/Graphic.h"
#include "platform/widgets/layout/Layout.h"

namespace miravo {

enum class ImageType {
  Simple,
  /// The sprite's border keeps its size, and the rest stretches.
  Sliced,
  Tiled,
  /// Only a share of it is shown.
  Filled,
};

/// The two radial methods start at the top.
enum class FillMethod {
  LeftToRight,
  RightToLeft,
  BottomToTop,
  TopToBottom,
  Clockwise,
  CounterClockwise
};

/// A sprite, or without one a plain rectangle. At 100 pixels per unit, a pixel of the sprite is one
/// unit of the canvas.
class Image : public Graphic, public ILayoutElement {
 public:
  const Ref<Sprite>& GetSprite() const { return _picture.sprite; }
  void SetSprite(Ref<Sprite> sprite);
  /// Shown in the sprite's place, unless it is empty.
  void SetOverrideSprite(Ref<Sprite> sprite);
  Ref<Texture> MainTexture() const override;

  ImageType GetImageType() const { return _picture.type; }
  void SetImageType(ImageType type);
  void SetPreserveAspect(bool preserveAspect);
  float FillAmount() const { return _picture.fillAmount; }
  /// Kept between 0 and 1.
  void SetFillAmount(float amount);

  /// Gives the rectangle the sprite's own size. Does nothing without a sprite.
  void SetNativeSize();
  LayoutSize Measure(Axis axis) override;

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 protected:
  void PopulateMesh(WidgetMesh& mesh) override;
  /// Adds all of the picture, over `area`. A filled image is cut afterwards.
  virtual void AddPicture(WidgetMesh& mesh, const Rect& area) const;
  /// The part of the rectangle that the picture covers.
  Rect PictureArea() const;
  /// The shown sprite's part of its texture.
  Rect SpriteUv() const;

 private:
  struct Picture {
    Ref<Sprite> sprite;
    Ref<Sprite> overrideSprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::LeftToRight;
    float fillAmount = 1;

    const Ref<Sprite>& Shown() const { return overrideSprite ? overrideSprite : sprite; }
    bool operator==(const Picture&) const = default;
  };

  Picture _picture;
  Picture _seenPicture;
};

}  // namespace miravo
