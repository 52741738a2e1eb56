#pragma once

#include <cstdint>
#include <string_view>

namespace miravo {

/// What a dataset describes a target as. The values are those that target definitions name.
enum class TargetKind : int32_t {
  /// A rigid object, by its 3D features.
  Model = 0,
  /// A mapped space, by its 3D features.
  Area = 1,
  /// A flat printed picture.
  Image = 2,
  /// Several pictures fixed to one another, by their 3D features.
  Multi = 3,
};

/// Model, area and multi targets: a set of 3D features, found and followed alike.
constexpr bool HasSpatialFeatures(TargetKind kind) {
  return kind == TargetKind::Model || kind == TargetKind::Area || kind == TargetKind::Multi;
}

/// The kind as a dataset's description and the tools write it: "model", "area", "image" or
/// "multi"; empty for a value that is none of them.
constexpr std::string_view TargetKindName(TargetKind kind) {
  switch (kind) {
    case TargetKind::Model:
      return "model";
    case TargetKind::Area:
      return "area";
    case TargetKind::Image:
      return "image";
    case TargetKind::Multi:
      return "multi";
  }
  return {};
}

namespace tracking {
using miravo::TargetKind;
}  // namespace tracking

}  // namespace miravo
