#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/base/Errors.h"

namespace miravo {

/// A key that would name something outside the folder it is meant for.
MIRAVO_ERROR(KeyOutsideRootError, ArgumentError);

/// The file that `key` names below `root`: the root, "/" and the key, as they are. Keys often come
/// from a server, so one that would leave the root, or name the root itself, throws
/// `KeyOutsideRootError`: a ".." that climbs above the root, or a NUL. Empty pieces and "." are
/// harmless and kept, so that a leading "/" stays inside. An empty root throws `ArgumentError`.
std::filesystem::path PathBelow(const std::filesystem::path& root, std::string_view key);

/// `name` if it names one file or folder, to be put in a key. A name from a server that is empty,
/// "." or "..", or holds "/", "\\" or a NUL, would lead elsewhere: that throws
/// `KeyOutsideRootError`, whose message calls the name `what`.
std::string_view PlainName(std::string_view name, std::string_view what);

}  // namespace miravo
