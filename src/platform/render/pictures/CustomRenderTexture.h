#pragma once

#include "platform/render/materials/Material.h"
#include "platform/render/pictures/RenderTexture.h"

namespace miravo {

enum class TextureUpdate { OnDemand, Realtime };

/// A render texture that a material fills. An update that is due is drawn when the texture is next
/// sampled or read, with the material as it is by then.
class CustomRenderTexture : public RenderTexture {
 public:
  CustomRenderTexture(int width, int height, PixelFormat format, Ref<Material> filling);

  Ref<Material> material;
  /// Lets the shader sample the picture of the update before, as "_SelfTexture".
  bool isDoubleBuffered = false;

  /// In real time an update is due at once, and then with every frame.
  void SetUpdateMode(TextureUpdate mode);
  void Update() { MarkDue(); }

 protected:
  void Redraw() override;

 private:
  void BeginFrame();

  TextureUpdate _mode = TextureUpdate::OnDemand;
  PropertyBlock _previous;
};

}  // namespace miravo
