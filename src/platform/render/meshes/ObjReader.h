#pragma once

#include <string_view>

#include "platform/render/meshes/Mesh.h"

namespace miravo {

/// Reads the faces of a Wavefront OBJ file as one mesh. The file's z axis points the other way from
/// ours, and is turned round. A face without normals is flat.
///
/// Throws an `InvalidDataError` that gives `name` and the line.
MeshData ReadObj(std::string_view text, std::string_view name);

}  // namespace miravo
