// Hands arbitrary bytes to the picture decoder, as a downloaded PNG or JPEG would reach it. Every
// failure must be one that the decoder reports as an unusable picture, and no picture of a few
// kilobytes may ask for much memory.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/base/Errors.h"
#include "platform/render/pictures/PictureFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const miravo::Bitmap bitmap = miravo::DecodePicture(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzzed");
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) std::abort();
  } catch (const miravo::InvalidDataError&) {
    // Refused, as a damaged download is.
  }
  return 0;
}
