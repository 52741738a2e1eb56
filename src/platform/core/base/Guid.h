#pragma once

#include <string>

namespace miravo {

/// A new random (version 4) GUID in its 36-character hyphenated lower-case form. Any thread may
/// call it.
std::string NewGuid();

}  // namespace miravo
