#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace miravo {

/// Where a sound or video is. It is cheap to copy, and any thread may use a copy.
struct MediaSource {
  /// A local file: whatever the path looks like, it is never taken for a URL.
  static MediaSource File(const std::filesystem::path& path) { return {path.string(), nullptr}; }
  static MediaSource Memory(std::string name, std::string bytes) {
    return {std::move(name), std::make_shared<const std::string>(std::move(bytes))};
  }

  /// The file's path, or what messages call the bytes.
  std::string name;
  std::shared_ptr<const std::string> bytes;
};

}  // namespace miravo
