#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/io/server/LoopbackServer.h"

namespace miravo {

/// The file below `root` that a request's path names, or none. A path names a file only when it
/// stays inside: none of its pieces is "." or "..", none holds a NUL or a backslash, and the file,
/// its links followed, is a regular file below the root, itself with links followed. A folder names
/// nothing, so that nobody can list one. `root` must be absolute and have its links resolved.
std::optional<std::filesystem::path> FileBelow(const std::filesystem::path& root,
                                               std::string_view requestPath);

/// Answers every GET with the file below `root` that its path names (see `FileBelow`), and 404
/// otherwise. The folder is looked at anew for each request, so a tree that is replaced while the
/// server runs is served as it now is. Throws `FileNotFoundError` unless `root` is a folder.
void ServeFolder(LoopbackServer& server, const std::filesystem::path& root);

}  // namespace miravo
