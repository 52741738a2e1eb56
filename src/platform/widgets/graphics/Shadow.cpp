/*
 * Turns the mesh's own vertices into the shadow and then appends a copy of the original, since
 * later triangles are drawn on top.
 */
#include "platform/widgets/graphics/Shadow.h"

namespace miravo {

void Shadow::ModifyMesh(WidgetMesh& mesh) {
  if (_look.color.a <= 0 || mesh.Vertices().empty()) return;
  _own.Clear();
  // Copied before the loop overwrites positions and colours; with no planes nothing is cut away.
  _own.AddClipped(mesh, {});
  for (WidgetVertex& vertex : mesh.Vertices()) {
    vertex.position += Vec3(_look.distance, 0);
    vertex.color = _look.color.WithAlpha(_look.color.a * vertex.color.a);
  }
  mesh.AddClipped(_own, {});
}

void Shadow::Fields(FieldList& fields) {
  Widget::Fields(fields);
  fields("color", _look.color);
  fields("distance", _look.distance);
}

void Shadow::OnFieldsChanged() {
  if (Assign(_seenLook, _look)) MarkGraphicDirty();
}

void Shadow::MarkGraphicDirty() const {
  ForEachRunning<Graphic>(Owner(), std::mem_fn(&Graphic::SetVerticesDirty));
}

}  // namespace miravo
