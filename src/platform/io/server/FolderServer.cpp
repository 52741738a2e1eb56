/*
 * Turns a request path into a file in two passes: `FileBelow` first refuses unwanted pieces of the
 * text, then resolves links and checks where the result lies. `ServeFolder` resolves the root once
 * and hands that lookup to the server as a route.
 */
#include "platform/io/server/FolderServer.h"

#include "platform/core/base/Format.h"
#include "platform/core/base/Strings.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;

bool IsBelow(const fs::path& file, const fs::path& root) {
  const fs::path relative = file.lexically_relative(root);
  // The comparison is by text alone, so both paths must already have their links resolved. Against
  // "/srv/a", "/srv/a/b" gives "b", "/srv/x" gives "../x" and the root itself gives ".".
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace

std::optional<fs::path> FileBelow(const fs::path& root, std::string_view requestPath) {
  if (!requestPath.starts_with('/')) return std::nullopt;
  fs::path file = root;
  for (const std::string_view piece : Split(requestPath.substr(1), '/')) {
    if (piece.empty()) continue;
    if (piece == "." || piece == ".." || piece.find('\0') != std::string_view::npos ||
        piece.find('\\') != std::string_view::npos) {
      return std::nullopt;
    }
    file /= piece;
  }
  std::error_code error;
  fs::path resolved = fs::canonical(file, error);
  if (error || !IsBelow(resolved, root) || !fs::is_regular_file(resolved, error)) {
    return std::nullopt;
  }
  return resolved;
}

void ServeFolder(LoopbackServer& server, const fs::path& root) {
  std::error_code error;
  fs::path resolved = fs::canonical(root, error);
  if (error || !fs::is_directory(resolved)) {
    throw FileNotFoundError(Format("There is no folder {0} to serve.", root.string()));
  }
  server.RouteFiles("GET", "/*", [resolved = std::move(resolved)](const ServedRequest& request) {
    return FileBelow(resolved, request.path);
  });
}

}  // namespace miravo
