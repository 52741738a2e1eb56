#pragma once

#include <optional>

#include "platform/render/drawing/Lighting.h"
#include "platform/render/materials/Material.h"
#include "platform/render/meshes/Mesh.h"
#include "platform/render/pictures/RenderTexture.h"

namespace miravo {

class Camera;

/// One mesh, or a part of it, with one material. The optional members hold for this draw only.
struct DrawCall {
  const Mesh& mesh;
  const Material& material;
  /// From the mesh's space to the world.
  Mat4 model{1};
  std::optional<IndexRange> range;

  /// Come before the material's values.
  const PropertyBlock* properties = nullptr;
  /// Comes before both for "_MainTex".
  const Texture* mainTexture = nullptr;
  /// The shader's `uTint`.
  Color tint;
  /// In place of the material's state.
  std::optional<RenderState> state;
  /// Nothing is drawn outside it. In the target's pixels, to the nearest of which it is rounded.
  std::optional<Rect> scissor;
};

/// Draws into one target from one point of view. It needs a renderer, and allocates nothing.
class DrawContext {
 public:
  /// The world is the target's pixels, as it is for overlays, and there is no depth test.
  explicit DrawContext(RenderTexture& target);
  /// The world as the camera sees it.
  DrawContext(RenderTexture& target, const Camera& camera);

  /// Null without a camera.
  const Camera* GetCamera() const { return _camera; }
  const Mat4& View() const { return _view; }
  const Mat4& Projection() const { return _projection; }
  const Mat4& ViewProjection() const { return _viewProjection; }
  Vec2 TargetSize() const { return _target.Size(); }
  /// Where a point of the world lands, in the target's pixels.
  Vec2 ToPixels(Vec3 world) const;

  /// A call that would sample the target itself draws nothing.
  void Draw(const DrawCall& call);

  /// Resets the stencil to 0.
  void ClearStencil();
  /// Resets the depth and the stencil, and with a colour fills the target too.
  void Clear(std::optional<Color> color);

 private:
  friend class Program;

  RenderTexture& _target;
  const Camera* _camera = nullptr;
  Mat4 _view{1};
  Mat4 _projection;
  Mat4 _viewProjection;
  Vec3 _eye;
  Lighting _lighting;
  bool _invertsCulling = false;
};

}  // namespace miravo
