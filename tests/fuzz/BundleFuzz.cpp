// Hands arbitrary bytes to the bundle reader, as a download would, and reads every entry that it
// lists. Every failure must be one that the reader reports as a damaged bundle.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/io/bundles/Bundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const miravo::BundleReader bundle(std::string(reinterpret_cast<const char*>(data), size),
                                      "fuzzed");
    for (const std::string& entry : bundle.Entries()) {
      if (!bundle.Contains(entry)) std::abort();
      try {
        if (!bundle.Read(entry)) std::abort();
      } catch (const miravo::BundleError&) {
        // One damaged entry leaves the others readable.
      }
    }
  } catch (const miravo::BundleError&) {
    // Refused, as a damaged download is.
  }
  return 0;
}
