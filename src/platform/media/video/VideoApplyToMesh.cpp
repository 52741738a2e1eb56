/*
 * Puts the video into a material of its own, so that other users of the renderer's material are
 * left as they were.
 */
#include "platform/media/video/VideoApplyToMesh.h"

namespace miravo {

void VideoApplyToMesh::Fields(FieldList& fields) {
  VideoPresenter::Fields(fields);
  fields("renderer", renderer);
}

void VideoApplyToMesh::Apply() {
  if (!renderer) renderer = Owner().GetComponent<MeshRenderer>();
  // Also true once something else has replaced the renderer's material, which is then copied in
  // its turn.
  if (!_material || renderer->material != _material) {
    _material = renderer->material ? renderer->material->Copy() : Material::Create("Video/Unlit");
    renderer->material = _material;
  }
  SetUpMaterial(*_material);
  renderer->SetEnabled(static_cast<bool>(_material->MainTexture()));
}

}  // namespace miravo
