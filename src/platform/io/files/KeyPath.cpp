/*
 * Checks keys and names as text alone, without looking at the disk: one function joins a whole key
 * to a root, the other vets a single piece, and both refuse by throwing.
 */
#include "platform/io/files/KeyPath.h"

#include <string>

#include "platform/core/base/Format.h"

namespace miravo {

std::filesystem::path PathBelow(const std::filesystem::path& root, std::string_view key) {
  const auto refuse = [&](std::string_view why) {
    throw KeyOutsideRootError(Format("The key '{0}' {1}.", key, why));
  };
  // Else "/" and the key would name a file from the top of the file system.
  if (root.empty()) throw ArgumentError(Format("There is no folder for the key '{0}'.", key));
  if (key.find('\0') != std::string_view::npos) refuse("holds a NUL");

  // How far below the root the pieces have led: "a/../b" goes 1, 0, 1 and passes, while
  // "a/../../b" reaches -1 at its second ".." and is refused, though it would end at 0.
  int depth = 0;
  for (size_t start = 0; start <= key.size();) {
    const size_t end = std::min(key.find('/', start), key.size());
    const std::string_view piece = key.substr(start, end - start);
    if (piece == "..") {
      if (--depth < 0) refuse("leads out of its folder");
    } else if (!piece.empty() && piece != ".") {
      ++depth;
    }
    start = end + 1;
  }
  if (depth == 0) refuse("names its folder itself, not something in it");
  return root.string() + "/" + std::string(key);
}

std::string_view PlainName(std::string_view name, std::string_view what) {
  // The explicit length keeps the NUL in the set; a view of the bare literal would end before it.
  const bool isPlain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
  if (!isPlain) {
    throw KeyOutsideRootError(
        Format("The {0} '{1}' is not the name of one file or folder.", what, name));
  }
  return name;
}

}  // namespace miravo
