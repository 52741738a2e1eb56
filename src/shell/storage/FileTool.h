#pragma once

#include <string>
#include <string_view>

namespace miravo {

class FileTool {
 public:
  /// Replaces the file with `bytes`, atomically: a crash or a full disk leaves the old file. The
  /// folder must exist. Throws `IoError`.
  static void CreateFile(const std::string& filePath, std::string_view bytes);
};

}  // namespace miravo
