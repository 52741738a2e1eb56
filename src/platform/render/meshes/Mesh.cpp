/*
 * Keeps triangles in memory and brings their bounds and GPU copy up to date only when they are
 * needed. `Edit` marks both as stale, `Bounds` measures again and `Bind` uploads again. Changes
 * through a reference kept from an earlier `Edit` go unnoticed once those have run.
 */
#include "platform/render/meshes/Mesh.h"

#include "platform/render/gl/Gpu.h"
#include "platform/render/meshes/ObjReader.h"

namespace miravo {
namespace {

void DescribeVertices() {
  // In the order of the shaders' attribute locations.
  constexpr std::pair<GLint, size_t> kAttributes[] = {
      {3, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)},     {4, offsetof(Vertex, color)},
      {3, offsetof(Vertex, normal)},   {4, offsetof(Vertex, extra0)}, {4, offsetof(Vertex, extra1)},
      {4, offsetof(Vertex, extra2)},
  };
  // Each pointer refers to the buffer bound to `GL_ARRAY_BUFFER` at that moment and is stored in
  // the bound vertex array, so both must be bound before.
  for (GLuint location = 0; const auto& [floats, offset] : kAttributes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location++, floats, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          BufferOffset(offset));
  }
}

template <class T>
void Fill(GLenum target, GpuObject& buffer, const std::vector<T>& items) {
  // A buffer that exists already is being refilled, so the mesh is taken for one that changes.
  const GLenum usage = buffer.Exists() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  glBindBuffer(target, buffer.Name());
  glBufferData(target, items.size() * sizeof(T), items.data(), usage);
}

}  // namespace

void MeshData::Clear() {
  vertices.clear();
  indices.clear();
}

void MeshData::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const uint32_t first = vertices.size();
  vertices.insert(vertices.end(), {a, b, c, d});
  // With 4 vertices already there, this adds 4, 5, 6 and 6, 7, 4.
  indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void MeshData::AddRect(Rect rect, Rect uv, Color color) {
  const auto corner = [&](Vec2 at) {
    return Vertex{{rect.Min() + at * rect.Size(), 0}, uv.Min() + at * uv.Size(), color};
  };
  AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
}

Ref<Mesh> Mesh::Load(const AssetFile& file) { return Make<Mesh>(ReadObj(file.bytes, file.path)); }

MeshData& Mesh::Edit() {
  _bounds.reset();
  _isUploaded = false;
  return _data;
}

Sphere Mesh::Bounds() const {
  if (_data.vertices.empty()) return {};
  if (!_bounds) {
    Vec3 min = _data.vertices.front().position;
    Vec3 max = min;
    for (const Vertex& vertex : _data.vertices) {
      min = glm::min(min, vertex.position);
      max = glm::max(max, vertex.position);
    }
    // The sphere goes around the box of all positions: from (0, 0, 0) to (2, 4, 4) the diagonal is
    // 6, so the radius is 3.
    _bounds = Sphere{(min + max) / 2.0f, glm::distance(min, max) / 2};
  }
  return *_bounds;
}

void Mesh::Bind() const {
  const bool isDescribed = _vertexBuffer.Exists();
  // Comes before the buffers, as the vertex array remembers which index buffer is bound.
  glBindVertexArray(_vertexArray.Name());
  if (_isUploaded) return;

  // The largest index speaks for all: 4 vertices allow up to 3. Throwing leaves the mesh marked as
  // not uploaded.
  if (std::ranges::max(_data.indices) >= _data.vertices.size()) {
    throw IndexOutOfRangeError("A triangle refers to a vertex that its mesh does not have.");
  }
  Fill(GL_ARRAY_BUFFER, _vertexBuffer, _data.vertices);
  Fill(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer, _data.indices);
  if (!isDescribed) DescribeVertices();
  _isUploaded = true;
}

}  // namespace miravo
