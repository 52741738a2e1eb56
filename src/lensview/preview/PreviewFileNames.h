#pragma once

#include <string>

namespace miravo {

/// The gallery's names for a new photo and a new video, after the local time to the second: two
/// taken within one second share a name, and the gallery decides what becomes of the second.
std::string NewPhotoFileName();
std::string NewVideoFileName();

}  // namespace miravo
