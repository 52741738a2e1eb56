#pragma once

#include "platform/render/meshes/Mesh.h"

namespace miravo {

/// Shapes that need no file. Each is centred and one unit across, and the round ones stand on y.
enum class Primitive {
  /// Upright, facing -z.
  Quad,
  /// Lying flat, facing up.
  Plane,
  Cube,
  Sphere,
  Cylinder,
  Cone,
  /// A thin ring, lying flat.
  Torus,
};

/// The application's one mesh of that shape.
const Mesh& MeshOf(Primitive primitive);

}  // namespace miravo
