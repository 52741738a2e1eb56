/*
 * Draws meshes into one target from one point of view, whose matrices, light and culling are fixed
 * when the context is made. Each draw first settles whether and what to draw, then binds the
 * target, the program, the state and the mesh anew, so it does not lean on what an earlier draw
 * left bound.
 */
#include "platform/render/drawing/DrawContext.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/drawing/Camera.h"
#include "platform/render/drawing/RenderPipeline.h"
#include "platform/render/gl/Program.h"
#include "platform/render/objects/Lights.h"

namespace miravo {

// In a target of 200 by 100 pixels, the point (50, 50) lands at (-0.5, 0) in clip space.
DrawContext::DrawContext(RenderTexture& target)
    : _target(target), _projection(glm::ortho<float>(0, target.Width(), 0, target.Height())) {
  // Whatever its z, nothing is clipped.
  _projection[2][2] = 0;
  _viewProjection = _projection;
}

// The matrices are copies, so a camera that changes later does not change this context. The target
// and the camera are kept by address and must outlive it.
DrawContext::DrawContext(RenderTexture& target, const Camera& camera)
    : _target(target),
      _camera(&camera),
      _view(camera.View()),
      _projection(camera.Projection()),
      _viewProjection(_projection * _view),
      _eye(camera.GetTransform().Position()),
      _lighting(Light::SeenBy(camera)),
      _invertsCulling(AppWide<RenderPipeline>().invertCulling) {}

Vec2 DrawContext::ToPixels(Vec3 world) const {
  const Vec4 clip = _viewProjection * Vec4(world, 1);
  return (Vec2(clip) / clip.w + 1.0f) / 2.0f * TargetSize();
}

void DrawContext::Draw(const DrawCall& call) {
  const uint32_t indexCount = call.mesh.Data().indices.size();
  const IndexRange range = call.range.value_or(IndexRange{0, indexCount});
  if (range.count == 0) return;
  // Compares by subtraction, because the sum of first and count could overflow. Of 6 indices, a
  // range from 4 with a count of 3 is refused, as 3 is more than the 2 that are left.
  if (range.first > indexCount || range.count > indexCount - range.first) {
    throw IndexOutOfRangeError("The range to draw is not inside the mesh.");
  }

  Program* const program = call.material.GetShader()->ProgramFor(call.material.Keywords());
  if (!program || program->Samples(_target, call)) return;
  // Comes before the binding below, so that nothing bound in here can displace the target or the
  // program.
  program->CatchUpTextures(call);

  RenderState state = call.state.value_or(call.material.state);
  // Without a camera, later draws simply cover earlier ones.
  if (!_camera) {
    state.depthTest = Comparison::Always;
    state.depthWrite = false;
  }
  const bool isModelMirrored = glm::determinant(glm::mat3(call.model)) < 0;

  _target.BindAsTarget();
  program->Use(*this, call);
  // A mirrored model turns its triangles' corners the other way round, and so does inverted
  // culling. Both together cancel out.
  ApplyState(state, isModelMirrored != _invertsCulling);
  ApplyScissor(call.scissor);
  call.mesh.Bind();
  glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                 BufferOffset(range.first * sizeof(uint32_t)));
}

void DrawContext::ClearStencil() {
  _target.BindAsTarget();
  ClearBoundTarget(GL_STENCIL_BUFFER_BIT);
}

void DrawContext::Clear(std::optional<Color> color) {
  _target.BindAsTarget();
  ClearBoundTarget(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0),
                   color.value_or(Color()));
}

}  // namespace miravo
