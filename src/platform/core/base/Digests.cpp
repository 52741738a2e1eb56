/*
 * Computes MD5 and CRC-32 digests, feeding files and long inputs through in pieces of at most
 * `kPiece` bytes. Both MD5 functions share the `Md5` class, which owns the OpenSSL context:
 * construct it, call `Add` as often as needed, then `Hex` once.
 */
#include "platform/core/base/Digests.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"

namespace miravo {
namespace {

constexpr size_t kPiece = 1 << 20;

class Md5 {
 public:
  Md5() : _context(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
    if (!_context || EVP_DigestInit_ex(_context.get(), EVP_md5(), nullptr) != 1) {
      throw Error("MD5 is not available.");
    }
  }

  void Add(std::string_view bytes) { EVP_DigestUpdate(_context.get(), bytes.data(), bytes.size()); }

  // Finalises the context, so nothing may be added afterwards. The buffer fits the largest digest
  // OpenSSL has; `length` tells how much of it is filled.
  std::string Hex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(_context.get(), digest.data(), &length);
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    for (unsigned int index = 0; index < length; ++index) {
      hex += kDigits[digest[index] >> 4];
      hex += kDigits[digest[index] & 0xF];
    }
    return hex;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> _context;
};

}  // namespace

std::string Md5Hex(std::string_view bytes) {
  Md5 md5;
  md5.Add(bytes);
  return md5.Hex();
}

std::string Md5HexOfFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    if (!std::filesystem::exists(file)) {
      throw FileNotFoundError(Format("There is no file '{0}'.", file.string()));
    }
    throw IoError(Format("Cannot read '{0}': {1}.", file.string(), std::strerror(errno)));
  }
  Md5 md5;
  std::string piece(kPiece, '\0');
  // The last read usually comes up short and sets the fail state, which ends the loop, but its
  // bytes still count; hence `gcount`. An empty file adds nothing and gets the digest of no bytes.
  while (stream) {
    stream.read(piece.data(), std::ssize(piece));
    md5.Add(std::string_view(piece).substr(0, static_cast<size_t>(stream.gcount())));
  }
  // Reaching the end also stops the loop; only `bad` tells a read error from it.
  if (stream.bad()) {
    throw IoError(Format("Cannot read '{0}': {1}.", file.string(), std::strerror(errno)));
  }
  return md5.Hex();
}

uint32_t Crc32(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes the length as a `uInt`, which can be narrower than `size_t`. Passing the running
  // value on gives the same result as one call.
  while (!bytes.empty()) {
    const auto piece = static_cast<uInt>(std::min<size_t>(bytes.size(), kPiece));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), piece);
    bytes.remove_prefix(piece);
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace miravo
