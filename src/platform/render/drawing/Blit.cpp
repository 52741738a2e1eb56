/*
 * Copies a texture over a whole render target by drawing one unit square, scaled to the target's
 * size in pixels, with a context that has no camera.
 */
#include "platform/render/drawing/Blit.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/loop/AppWide.h"
#include "platform/render/drawing/DrawContext.h"

namespace miravo {
namespace {

struct UnitSquare {
  UnitSquare() { mesh.Edit().AddRect({0, 0, 1, 1}); }
  Mesh mesh;
};

}  // namespace

void Blit(const Texture& source, RenderTexture& target, const BlitOptions& options) {
  if (&source == &target) throw ArgumentError("A texture cannot be drawn into itself.");

  const Mesh& square = AppWide<UnitSquare>().mesh;
  std::optional<Mesh> turned;
  if (options.corners) {
    // The square is shared by the whole application, so it is copied before its texture
    // coordinates change. Vertices 0 to 3 have to run in the order of the corners.
    auto& vertices = turned.emplace(square.Data()).Edit().vertices;
    for (size_t corner = 0; corner < 4; ++corner) vertices[corner].uv = (*options.corners)[corner];
  }

  DrawContext(target).Draw({
      .mesh = turned ? *turned : square,
      .material = options.material ? *options.material : Material::Shared("Unlit/Texture"),
      .model = glm::scale(Mat4(1), Vec3(target.Size(), 1)),
      .properties = options.properties,
      .mainTexture = &source,
  });
}

}  // namespace miravo
