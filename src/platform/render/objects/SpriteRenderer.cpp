/*
 * Draws a sprite as one quad, which is rebuilt only when another sprite has been set since the
 * last drawing.
 */
#include "platform/render/objects/SpriteRenderer.h"

namespace miravo {

void SpriteRenderer::Draw(DrawContext& context) {
  if (!sprite) return;
  if (_spriteOfMesh.Get() != sprite.Get()) {
    _spriteOfMesh = sprite;
    // A sprite of 64 by 32 at 32 pixels per unit is 2 by 1; a pivot of (0.5, 0.5) then puts the
    // corner at (-1, -0.5).
    const Vec2 size = sprite->Size() / sprite->PixelsPerUnit();
    const Vec2 corner = -size * sprite->Pivot();
    _mesh.Edit().Clear();
    _mesh.Edit().AddRect(Rect::Between(corner, corner + size), sprite->UvRect());
  }
  context.Draw(CallFor(_mesh, sprite->GetTexture().Get()));
}

void SpriteRenderer::Fields(FieldList& fields) {
  ObjectRenderer::Fields(fields);
  fields("sprite", sprite);
}

}  // namespace miravo
