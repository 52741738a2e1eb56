#pragma once

#include <filesystem>
#include <optional>

namespace miravo {

struct PixelSize {
  int width = 0;
  int height = 0;
};

/// What the command line asks of the player.
struct Options {
  PixelSize size{540, 1170};
  bool isHeadless = false;
  std::optional<std::filesystem::path> script;
  /// The assets that it names are looked for beside it, and then in the resources.
  std::filesystem::path scene;
  std::filesystem::path resources;
};

}  // namespace miravo
