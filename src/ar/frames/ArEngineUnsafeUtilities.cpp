/*
 * Splits an image's buffer into whole pixels: 4096 bytes of RGB565 give 2048 elements, 2 bytes
 * apart.
 */
#include "ar/frames/ArEngineUnsafeUtilities.h"

#include "platform/tracking/camera/CameraImage.h"

namespace miravo {

RawPixels ArEngineUnsafeUtilities::PixelBufferAsNativeSlice(
    std::shared_ptr<const tracking::CameraImage> image) {
  using tracking::ImagePixelFormat;
  // NV21's second plane would make a pixel's elements lie apart.
  if (!image || image->Bytes().empty() || image->Format() == ImagePixelFormat::Nv21) return {};
  const auto bytes = static_cast<size_t>(tracking::BytesPerPixel(image->Format()));
  // The pointer and the count are taken before the return statement moves the image into the owner
  // field.
  const uint8_t* const data = image->Bytes().data();
  const size_t count = image->Bytes().size() / bytes;
  return {.owner = std::move(image), .data = data, .count = count, .stride = bytes};
}

}  // namespace miravo
