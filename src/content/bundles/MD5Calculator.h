#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/tasks/Task.h"

namespace miravo {

/// Digests of downloaded and stored files.
class MD5Calculator {
 public:
  /// 32 lower-case hexadecimal digits of the whole file. Every failure throws `IoError` whose
  /// message begins "md5file() fail, error:".
  static std::string CalculateMd5ForFile(const std::string& filePath);
  /// The same on a worker, so that a large file holds up no frame.
  static Task<std::string> CalculateMd5ForFileOnWorker(std::string filePath);
  /// 32 upper-case hexadecimal digits of the text as ASCII: each UTF-16 unit of a character beyond
  /// it counts as "?".
  static std::string CalculateMd5ForString(std::string_view input);
};

namespace CRC32 {

/// The checksum that keys the bundle index.
class CRC32 {
 public:
  /// The standard CRC-32 of the text's UTF-8 bytes; 0 for the empty text.
  static uint32_t GetCrc32(std::string_view msg);
};

}  // namespace CRC32
}  // namespace miravo
