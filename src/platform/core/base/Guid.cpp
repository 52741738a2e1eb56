/*
 * Draws 128 random bits from a generator that each thread seeds for itself on its first call, so
 * no lock is needed. Fixed version and variant bits then overwrite six of them before the two
 * halves are printed.
 */
#include "platform/core/base/Guid.h"

#include <fmt/format.h>

#include <cstdint>
#include <random>

namespace miravo {

std::string NewGuid() {
  thread_local std::mt19937_64 generator{[] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }()};
  uint64_t high = generator();
  uint64_t low = generator();
  high = (high & ~0xF000ull) | 0x4000ull;            // version 4
  low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);  // the standard variant
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                     high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFull);
}

}  // namespace miravo
