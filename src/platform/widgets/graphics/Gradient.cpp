#include "platform/widgets/graphics/Gradient.h"

namespace miravo {

void Gradient::ModifyMesh(WidgetMesh& mesh) {
  const Rect& rect = GetRect();
  if (rect.width <= 0 || rect.height <= 0) return;
  for (WidgetVertex& vertex : mesh.Vertices()) {
    const Vec2 at = glm::clamp((Vec2(vertex.position) - rect.Min()) / rect.Size(), 0.0f, 1.0f);
    const float way = _ramp.horizontal ? at.x : 1 - at.y;
    vertex.color =
        vertex.color * Color::FromVec4(glm::mix(_ramp.from.ToVec4(), _ramp.to.ToVec4(), way));
  }
}

void Gradient::Fields(FieldList& fields) {
  Widget::Fields(fields);
  fields("from", _ramp.from);
  fields("to", _ramp.to);
  fields("horizontal", _ramp.horizontal);
}

void Gradient::OnFieldsChanged() {
  if (Assign(_seenRamp, _ramp)) MarkGraphicDirty();
}

void Gradient::MarkGraphicDirty() const {
  ForEachRunning<Graphic>(Owner(), std::mem_fn(&Graphic::SetVerticesDirty));
}

}  // namespace miravo
