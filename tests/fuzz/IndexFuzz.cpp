// Hands arbitrary bytes to the bundle index's reader, as a download would. Whatever it reads must
// be written and read back unchanged; everything else must be refused as a damaged index.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/bundles/AssetBundleConfig.h"
#include "platform/io/nrbf/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const miravo::AssetBundleConfig config = miravo::AssetBundleConfig::Read(bytes, "fuzzed");
    if (miravo::AssetBundleConfig::Read(config.Write(), "rewritten") != config) std::abort();
  } catch (const miravo::NrbfError&) {
    // Refused, as a damaged download is.
  }
  return 0;
}
