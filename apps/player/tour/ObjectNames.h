#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace miravo {

// A tour names an active object by the end of its path, in whole names: "Dialog/Yes".

/// In the order of the scene's tree.
std::vector<Ref<SceneObject>> ObjectsNamed(std::string_view name);

/// Where a finger would touch the object: the centre of its rectangle on the screen, or the point
/// where the main camera sees it. None when it has no place on the screen.
std::optional<Vec2> ScreenPointOf(const SceneObject& object);

/// The paths of the few active objects whose names are most like this one, the nearest first.
std::vector<std::string> NearestNames(std::string_view name);

/// The active objects and their components, indented, one a line.
std::string DescribeTree();

}  // namespace miravo
