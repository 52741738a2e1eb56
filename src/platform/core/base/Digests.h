#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace miravo {

/// The MD5 digest of the bytes, as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

/// The MD5 digest of the whole file, read piece by piece, as 32 lower-case hexadecimal digits.
/// Throws `FileNotFoundError` when there is no file and `IoError` when it cannot be read. Any
/// thread may call it; large files belong on a worker.
std::string Md5HexOfFile(const std::filesystem::path& file);

/// The usual CRC-32 (reflected polynomial 0xEDB88320, as zip and PNG use it); 0 for no bytes.
uint32_t Crc32(std::string_view bytes);

}  // namespace miravo
