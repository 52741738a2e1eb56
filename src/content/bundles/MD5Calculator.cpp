/*
 * Puts the platform's digest functions behind fixed rules for error type, letter case and
 * character set.
 */
#include "content/bundles/MD5Calculator.h"

#include <cctype>

#include "platform/core/base/Digests.h"
#include "platform/core/base/Errors.h"
#include "platform/core/loop/Workers.h"
#include "platform/widgets/text/Characters.h"

namespace miravo {

std::string MD5Calculator::CalculateMd5ForFile(const std::string& filePath) {
  try {
    return Md5HexOfFile(filePath);
  } catch (const std::exception& error) {
    throw IoError(std::string("md5file() fail, error:") + error.what());
  }
}

Task<std::string> MD5Calculator::CalculateMd5ForFileOnWorker(std::string filePath) {
  // The lambda owns the path, so it outlives this call while the worker reads the file.
  return RunOnWorker([filePath = std::move(filePath)] { return CalculateMd5ForFile(filePath); });
}

std::string MD5Calculator::CalculateMd5ForString(std::string_view input) {
  // One "?" for each UTF-16 unit beyond ASCII, so two for a character beyond U+FFFF.
  std::string ascii;
  for (const char32_t character : DecodeUtf8(input)) {
    if (character < 0x80) {
      ascii += static_cast<char>(character);
    } else {
      ascii.append(character > 0xFFFF ? 2 : 1, '?');
    }
  }
  std::string digest = Md5Hex(ascii);
  // Only the letters a to f change. File digests stay lower-case, so the two kinds do not compare
  // equal as they stand.
  for (char& digit : digest) digit = static_cast<char>(std::toupper(digit));
  return digest;
}

namespace CRC32 {

uint32_t CRC32::GetCrc32(std::string_view msg) { return Crc32(msg); }

}  // namespace CRC32
}  // namespace miravo
