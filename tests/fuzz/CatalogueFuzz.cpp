// Hands arbitrary text to the readers of the content server's listings, as a download would: the
// init file, and the catalogues of localisation files, configuration files and bundles. Each
// reads exactly or refuses with a `JsonError`.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "content/update/AppInitLoader.h"
#include "content/update/Catalogues.h"
#include "platform/core/json/Json.h"

namespace {

template <class T>
void Read(const std::string& text, miravo::JsonManner manner) {
  try {
    (void)miravo::FromJson<std::optional<T>>(text, {.manner = manner, .source = "fuzzed"});
  } catch (const miravo::JsonError&) {
    // Refused, as a damaged download is.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    (void)miravo::ParseInitResponse(text, "cdn", "1.0", "fuzzed");
  } catch (const miravo::JsonError&) {
  }
  Read<miravo::HashResponse>(text, miravo::JsonManner::ExactFields);
  Read<miravo::ConfigHashResponse>(text, miravo::JsonManner::ExactFields);
  Read<miravo::AssetHash>(text, miravo::JsonManner{});
  return 0;
}
