#pragma once

#include "platform/media/video/VideoPresenter.h"
#include "platform/render/objects/MeshRenderer.h"

namespace miravo {

/// Shows a video on a mesh, through a copy of the renderer's material or else the shader
/// "Video/Unlit". The renderer is disabled while there is neither a frame nor a default texture.
class VideoApplyToMesh : public VideoPresenter {
 public:
  /// By default the one on the own object.
  Ref<MeshRenderer> renderer;

  void Fields(FieldList& fields) override;

 protected:
  void Apply() override;

 private:
  Ref<Material> _material;
};

}  // namespace miravo
