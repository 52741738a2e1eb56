#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/gl/GpuObject.h"
#include "platform/scene/templates/References.h"

namespace miravo {

/// Shaders see these as `aPosition`, `aUv`, `aColor`, `aNormal` and `aExtra0` to `aExtra2`.
struct Vertex {
  Vec3 position{};
  Vec2 uv{};
  Color color{};
  Vec3 normal{0, 0, -1};
  /// Whatever else a shader wants to know.
  Vec4 extra0{};
  Vec4 extra1{};
  Vec4 extra2{};
};

/// Triangles, whose corners run clockwise when seen from the front.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  /// Keeps the memory.
  void Clear();
  /// Bottom left, top left, top right, bottom right.
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  /// A rectangle at z = 0 that faces -z, as one on a screen does.
  void AddRect(Rect rect, Rect uv = {0, 0, 1, 1}, Color color = {});
};

struct IndexRange {
  uint32_t first = 0;
  uint32_t count = 0;
};

struct Sphere {
  Vec3 center;
  float radius = 0;
};

/// Triangles to draw. They go to the GPU when they are first drawn after a change.
class Mesh : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".obj"};
  static Ref<Mesh> Load(const AssetFile& file);

  explicit Mesh(MeshData data = {}) : _data(std::move(data)) {}

  const MeshData& Data() const { return _data; }
  /// Call this anew for every change.
  MeshData& Edit();

  /// Holds every vertex.
  Sphere Bounds() const;

 private:
  friend class DrawContext;

  void Bind() const;

  MeshData _data;
  mutable std::optional<Sphere> _bounds;
  mutable GpuObject _vertexArray{GpuObject::Kind::VertexArray};
  mutable GpuObject _vertexBuffer{GpuObject::Kind::Buffer};
  mutable GpuObject _indexBuffer{GpuObject::Kind::Buffer};
  mutable bool _isUploaded = false;
};

}  // namespace miravo
