#pragma once

#include "platform/widgets/graphics/Graphic.h"

namespace miravo {

/// Stretches a texture, or a part of one, over its rectangle.
class RawImage : public Graphic {
 public:
  Ref<Texture> MainTexture() const override { return _picture.texture; }
  const Ref<Texture>& GetTexture() const { return _picture.texture; }
  void SetTexture(Ref<Texture> texture);
  /// A negative size flips the picture.
  const Rect& UvRect() const { return _picture.uvRect; }
  void SetUvRect(const Rect& uvRect);

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 protected:
  void PopulateMesh(WidgetMesh& mesh) override { mesh.AddRect(GetRect(), UvRect(), GetColor()); }

 private:
  struct Picture {
    Ref<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    bool operator==(const Picture&) const = default;
  };

  Picture _picture;
  Picture _seenPicture;
};

}  // namespace miravo
