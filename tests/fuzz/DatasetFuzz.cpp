// Hands arbitrary bytes to the dataset reader as a downloaded dataset's binary half, and as its
// description with that half beside it. Every failure must be a `DatasetError`.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/tracking/dataset/Dataset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const miravo::tracking::Dataset dataset = miravo::tracking::DecodeDatasetData(bytes, "fuzzed");
    // What was read writes back to the same bytes.
    if (miravo::tracking::EncodeDatasetData(dataset) != bytes) __builtin_trap();
  } catch (const miravo::tracking::DatasetError&) {
    // Refused, as a damaged download is.
  }
  try {
    const size_t half = size / 2;
    miravo::tracking::ParseDataset(bytes.substr(0, half), bytes.substr(half), "fuzzed.dat",
                                   "fuzzed.xml");
  } catch (const miravo::tracking::DatasetError&) {
  }
  return 0;
}
