/*
 * Builds the built-in shapes in code, each on its first request, and hands out the stored mesh
 * after that. `MeshOf` looks in an app-wide map and calls `Build` when the slot is empty. Flat
 * shapes are made of turned squares, round ones of outlines swept about the y axis. The helpers
 * append to the mesh they are given, so one shape can be put together from several parts.
 */
#include "platform/render/meshes/Primitives.h"

#include <numbers>

#include "platform/core/loop/AppWide.h"

namespace miravo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint32_t kSectors = 40;

struct PrimitiveMeshes {
  std::map<Primitive, Ref<Mesh>> meshes;
};

/// A point of an outline: x is its distance from the axis, and y its height.
struct OutlinePoint {
  Vec2 position;
  Vec2 normal;
};

/// A unit square that is turned from facing -z, and lies `distance` from the centre.
void AddFace(MeshData& mesh, Vec3 degrees, float distance) {
  const Quat turn = FromEuler(degrees);
  mesh.AddRect({-0.5f, -0.5f, 1, 1});
  for (Vertex& vertex : std::span(mesh.vertices).last(4)) {
    // Moves along the normal before turning, so both steps use the square's own axes.
    vertex.position = turn * (vertex.position + vertex.normal * distance);
    vertex.normal = turn * vertex.normal;
  }
}

/// Sweeps an outline, which has the outside on its right, round the y axis. The seam is at +z.
void AddSweep(MeshData& mesh, const std::vector<OutlinePoint>& outline) {
  for (size_t ring = 0; ring < outline.size(); ++ring) {
    const auto [position, normal] = outline[ring];
    for (uint32_t sector = 0; sector <= kSectors; ++sector) {
      // An outline needs at least two points, or v would be 0 / 0.
      const Vec2 uv(sector / float{kSectors}, ring / (outline.size() - 1.0f));
      const Vec3 outwards(-std::sin(uv.x * 2 * kPi), 0, std::cos(uv.x * 2 * kPi));
      const uint32_t here = mesh.vertices.size();
      mesh.vertices.push_back({.position = outwards * position.x + kUp * position.y,
                               .uv = uv,
                               .normal = outwards * normal.x + kUp * normal.y});
      if (ring == 0 || sector == 0) continue;
      // A ring has `kSectors` + 1 = 41 vertices, since the seam needs both u = 0 and u = 1, so the
      // same sector one ring earlier lies 41 back. `here` counts from the start of the whole mesh,
      // which lets one sweep follow another.
      const uint32_t below = here - kSectors - 1;
      mesh.indices.insert(mesh.indices.end(), {below - 1, here - 1, here, here, below, below - 1});
    }
  }
}

void AddStraightSweep(MeshData& mesh, Vec2 from, Vec2 to) {
  // The direction, turned a quarter to the right: from (0.5, -0.5) to (0.5, 0.5) it gives (1, 0),
  // away from the axis.
  const Vec2 normal = glm::normalize(Vec2(to.y - from.y, from.x - to.x));
  AddSweep(mesh, {{from, normal}, {to, normal}});
}

/// The arc starts at the bottom of its circle.
void AddArcSweep(MeshData& mesh, Vec2 center, float radius, float angle, int steps) {
  std::vector<OutlinePoint> outline;
  for (int step = 0; step <= steps; ++step) {
    const Vec2 normal(std::sin(angle * step / steps), -std::cos(angle * step / steps));
    outline.push_back({center + normal * radius, normal});
  }
  AddSweep(mesh, outline);
}

MeshData Build(Primitive primitive) {
  MeshData mesh;
  switch (primitive) {
    case Primitive::Quad:
      AddFace(mesh, {}, 0);
      break;
    case Primitive::Plane:
      AddFace(mesh, {90, 0, 0}, 0);
      break;
    case Primitive::Cube:
      for (const int yaw : {0, 90, 180, 270}) AddFace(mesh, {0, yaw, 0}, 0.5f);
      for (const int pitch : {90, -90}) AddFace(mesh, {pitch, 0, 0}, 0.5f);
      break;
    case Primitive::Sphere:
      AddArcSweep(mesh, {}, 0.5f, kPi, kSectors / 2);
      break;
    case Primitive::Cylinder:
      // Separate sweeps share no vertices, so each keeps its own normals and the rims stay sharp.
      AddStraightSweep(mesh, {0, -0.5f}, {0.5f, -0.5f});
      AddStraightSweep(mesh, {0.5f, -0.5f}, {0.5f, 0.5f});
      AddStraightSweep(mesh, {0.5f, 0.5f}, {0, 0.5f});
      break;
    case Primitive::Cone:
      AddStraightSweep(mesh, {0, -0.5f}, {0.5f, -0.5f});
      AddStraightSweep(mesh, {0.5f, -0.5f}, {0, 0.5f});
      break;
    case Primitive::Torus:
      // The outermost point is 0.45 + 0.05 = 0.5 from the axis, which makes the ring one unit
      // across.
      AddArcSweep(mesh, {0.45f, 0}, 0.05f, 2 * kPi, 12);
      break;
  }
  return mesh;
}

}  // namespace

const Mesh& MeshOf(Primitive primitive) {
  Ref<Mesh>& mesh = AppWide<PrimitiveMeshes>().meshes[primitive];
  if (!mesh) mesh = Make<Mesh>(Build(primitive));
  return *mesh;
}

}  // namespace miravo
