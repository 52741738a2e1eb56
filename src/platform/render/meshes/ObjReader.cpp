/*
 * Reads OBJ text line by line into one mesh. Points, uvs and normals gather in lists, from which
 * each corner of a face copies a vertex of its own, so faces share none. References are resolved
 * as the face is read, so what they name must come earlier in the text. `ReadObj` adds the name
 * and line to errors from below.
 */
#include "platform/render/meshes/ObjReader.h"

namespace miravo {
namespace {

using Words = std::span<const std::string_view>;

float NumberAt(Words words, size_t index) {
  const auto number = index < words.size() ? ParseNumber<float>(words[index]) : std::nullopt;
  // A word that is absent, unreadable, infinite or not a number fails alike.
  if (!number || !std::isfinite(*number)) throw InvalidDataError("a number is missing");
  return *number;
}

Vec3 VectorAt(Words words, size_t first) {
  return {NumberAt(words, first), NumberAt(words, first + 1), NumberAt(words, first + 2)};
}

/// References count from 1, or back from the end if they are negative.
template <class T>
const T& Referenced(const std::vector<T>& items, std::string_view reference) {
  // Of 8 items, 1 gives index 0 and -1 gives 7. Unreadable text becomes 0, which gives -1 and is
  // refused.
  const int64_t number = ParseNumber<int>(reference).value_or(0);
  const int64_t index = number < 0 ? std::ssize(items) + number : number - 1;
  if (index >= 0 && index < std::ssize(items)) return items[index];
  throw InvalidDataError(Format("a face refers to '{0}', which is not there", reference));
}

class ObjReader {
 public:
  MeshData mesh;

  // Lines with other keywords are skipped.
  void ReadLine(std::string_view keyword, Words words) {
    // Points and normals are both turned, so that they still fit each other: z = 2 becomes -2.
    constexpr Vec3 kTurnZ{1, 1, -1};
    if (keyword == "v") {
      // Six numbers are a position and a colour. With fewer the point is white, and a fourth
      // number is ignored.
      const Vec3 color = words.size() >= 6 ? VectorAt(words, 3) : Vec3(1);
      _points.push_back(
          {.position = VectorAt(words, 0) * kTurnZ, .color = Color::FromVec4({color, 1})});
    } else if (keyword == "vt") {
      _uvs.emplace_back(NumberAt(words, 0), words.size() > 1 ? NumberAt(words, 1) : 0);
    } else if (keyword == "vn") {
      _normals.push_back(VectorAt(words, 0) * kTurnZ);
    } else if (keyword == "f") {
      ReadFace(words);
    }
  }

 private:
  /// A corner is "point", "point/uv", "point//normal" or "point/uv/normal".
  Vertex ReadCorner(std::string_view word) const {
    const auto parts = Split(word, '/');
    Vertex vertex = Referenced(_points, parts[0]);
    if (parts.size() > 1 && !parts[1].empty()) vertex.uv = Referenced(_uvs, parts[1]);
    // Zero marks a normal that the file does not give, for `ReadFace` to fill in.
    vertex.normal = parts.size() > 2 ? Referenced(_normals, parts[2]) : Vec3();
    return vertex;
  }

  void ReadFace(Words words) {
    if (words.size() < 3) throw InvalidDataError("a face needs three corners");
    const uint32_t first = mesh.vertices.size();
    for (const std::string_view word : words) mesh.vertices.push_back(ReadCorner(word));
    // Taken once all corners are in, since a growing vector may move them.
    const std::span corners = std::span(mesh.vertices).subspan(first);

    // The file's corners run anticlockwise.
    Vec3 normal;
    // The face becomes a fan around its first corner: four corners from 4 on give 4, 6, 5 and 4,
    // 7, 6.
    for (uint32_t corner = 2; corner < corners.size(); ++corner) {
      mesh.indices.insert(mesh.indices.end(), {first, first + corner, first + corner - 1});
      // A cross product is as long as twice the triangle's area, so larger triangles weigh more in
      // the normal.
      normal += glm::cross(corners[corner].position - corners[0].position,
                           corners[corner - 1].position - corners[0].position);
    }
    for (Vertex& corner : corners) {
      // Corners on one line give a zero sum, which cannot be normalized.
      if (corner.normal == Vec3()) corner.normal = normal == Vec3() ? kUp : glm::normalize(normal);
    }
  }

  std::vector<Vertex> _points;
  std::vector<Vec2> _uvs;
  std::vector<Vec3> _normals;
};

}  // namespace

MeshData ReadObj(std::string_view text, std::string_view name) {
  ObjReader reader;
  // Words are split at spaces only, so tabs have to become spaces first.
  const std::string spaced = ReplaceAll(text, "\t", " ");
  for (int number = 0; const std::string_view line : Split(spaced, '\n')) {
    ++number;
    auto words = Split(Trim(line.substr(0, line.find('#'))), ' ');
    // Several spaces in a row leave empty words, which would shift the numbers' positions.
    std::erase(words, "");
    try {
      if (!words.empty()) reader.ReadLine(words[0], Words(words).subspan(1));
    } catch (const InvalidDataError& error) {
      throw InvalidDataError(Format("{0}, line {1}: {2}", name, number, error.what()));
    }
  }
  if (reader.mesh.indices.empty()) throw InvalidDataError(Format("{0} has no faces", name));
  return std::move(reader.mesh);
}

}  // namespace miravo
