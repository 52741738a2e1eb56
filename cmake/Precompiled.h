// For everything above the core and the scene. Parsing these takes half of a typical file's time,
// and editing one rebuilds nearly every file anyway.
#pragma once

#include "PrecompiledLibraries.h"

// After the libraries.
#include "platform/core/loop/Waits.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/templates/Wiring.h"
