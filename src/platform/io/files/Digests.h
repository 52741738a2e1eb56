#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace miravo {

/// The MD5 digest of `bytes`, as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

/// The same for a whole file, read in pieces. Throws `IoError` naming the file when it cannot be
/// read, and `FileNotFoundError` when there is none. Any thread may call it.
std::string Md5HexOfFile(const std::filesystem::path& file);

/// The standard CRC-32 of `bytes`.
uint32_t Crc32(std::string_view bytes);

}  // namespace miravo
