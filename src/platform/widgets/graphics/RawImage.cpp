#include "platform/widgets/graphics/RawImage.h"

namespace miravo {

void RawImage::SetTexture(Ref<Texture> texture) {
  _picture.texture = std::move(texture);
  OnFieldsChanged();
}

void RawImage::SetUvRect(const Rect& uvRect) {
  _picture.uvRect = uvRect;
  OnFieldsChanged();
}

void RawImage::Fields(FieldList& fields) {
  Graphic::Fields(fields);
  fields("texture", _picture.texture);
  fields("uvRect", _picture.uvRect);
}

void RawImage::OnFieldsChanged() {
  Graphic::OnFieldsChanged();
  const bool hasNewTexture = _picture.texture != _seenPicture.texture;
  if (Assign(_seenPicture, _picture)) SetVerticesDirty();
  if (hasNewTexture) SetMaterialDirty();
}

}  // namespace miravo
