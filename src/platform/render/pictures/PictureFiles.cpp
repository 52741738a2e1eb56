/*
 * Decodes and encodes PNG and JPEG through libpng's simplified interface and TurboJPEG.
 * `DecodePicture` chooses the decoder by the first bytes, not by the file's name, and puts that
 * name into the errors. The decoders learn the size from the header and make the bitmap, whose
 * constructor rejects sides out of range before a pixel is decoded. The file functions only move
 * bytes to and from these. Calls share no state, as each makes its own decoder or encoder.
 */
#include "platform/render/pictures/PictureFiles.h"

#include <png.h>
#include <turbojpeg.h>

#include <fstream>
#include <sstream>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"

namespace miravo {
namespace {

Bitmap DecodePng(std::string_view bytes) {
  png_image image{.version = PNG_IMAGE_VERSION};
  // This also runs when the bitmap's constructor throws between the two reading steps.
  const Finally release([&] { png_image_free(&image); });
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    throw InvalidDataError(image.message);
  }

  const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // libpng converts to the format asked for here, so palette, grey and 16-bit files also arrive as
  // 8-bit RGB or RGBA.
  image.format = hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // Without this, libpng takes 16-bit files that do not state their gamma as linear, and their
  // colours would come out different.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  Bitmap bitmap(image.width, image.height, hasAlpha ? PixelFormat::Rgba8 : PixelFormat::Rgb8);
  if (!png_image_finish_read(&image, nullptr, bitmap.Bytes().data(), 0, nullptr)) {
    throw InvalidDataError(image.message);
  }
  return bitmap;
}

Bitmap DecodeJpeg(std::string_view bytes) {
  const std::unique_ptr<void, decltype(&tjDestroy)> decoder(tjInitDecompress(), tjDestroy);
  const auto check = [&](int result) {
    if (result != 0) throw InvalidDataError(tjGetErrorStr2(decoder.get()));
  };
  const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());

  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorSpace = 0;
  check(tjDecompressHeader3(decoder.get(), data, bytes.size(), &width, &height, &subsampling,
                            &colorSpace));
  Bitmap bitmap(width, height, PixelFormat::Rgb8);
  // For a file cut short the library only warns and fills in the rest; the first flag makes that a
  // failure. The second one rejects progressive files with an excessive number of scans, which
  // take very long to decode.
  check(tjDecompress2(decoder.get(), data, bytes.size(), bitmap.Bytes().data(), width, 0, height,
                      TJPF_RGB, TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS));
  return bitmap;
}

}  // namespace

Bitmap DecodePicture(std::string_view bytes, std::string_view name) {
  try {
    if (bytes.starts_with("\x89PNG")) return DecodePng(bytes);
    if (bytes.starts_with("\xff\xd8")) return DecodeJpeg(bytes);
    throw InvalidDataError("it is neither PNG nor JPEG");
  } catch (const Error& error) {
    throw InvalidDataError(Format("{0} is not a usable picture: {1}", name, error.what()));
  }
}

std::string EncodePng(const Bitmap& bitmap) {
  if (IsHalfFloat(bitmap.Format())) return EncodePng(bitmap.ConvertedTo(PixelFormat::Rgba8));

  png_image image{.version = PNG_IMAGE_VERSION};
  image.width = bitmap.Width();
  image.height = bitmap.Height();
  const int channels = ChannelCount(bitmap.Format());
  image.format = channels == 1 ? PNG_FORMAT_GRAY : channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;

  // This is an upper bound, so one pass is enough. The call below replaces `size` by the length
  // really written, to which the string is then cut.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, bitmap.Bytes().data(), 0,
                                 nullptr)) {
    throw InvalidDataError(Format("Cannot encode the picture: {0}", image.message));
  }
  bytes.resize(size);
  return bytes;
}

std::string EncodeJpeg(const Bitmap& bitmap, int quality) {
  if (bitmap.Format() != PixelFormat::Rgb8) {
    return EncodeJpeg(bitmap.ConvertedTo(PixelFormat::Rgb8), quality);
  }
  const std::unique_ptr<void, decltype(&tjDestroy)> encoder(tjInitCompress(), tjDestroy);
  unsigned char* data = nullptr;
  unsigned long size = 0;  // NOLINT(google-runtime-int): the library's type
  // It captures `data` by reference, and so frees the buffer that the library allocates later.
  const Finally release([&] { tjFree(data); });
  if (tjCompress2(encoder.get(), bitmap.Bytes().data(), bitmap.Width(), 0, bitmap.Height(),
                  TJPF_RGB, &data, &size, TJSAMP_420, quality, 0) != 0) {
    throw InvalidDataError(Format("Cannot encode the picture: {0}", tjGetErrorStr2(encoder.get())));
  }
  // The string copies the bytes before `release` frees them.
  return {reinterpret_cast<const char*>(data), size};
}

Bitmap ReadPicture(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw FileNotFoundError(Format("Cannot open '{0}'.", file.string()));
  std::ostringstream bytes;
  // An empty file leaves `bytes` empty, and `DecodePicture` then rejects it.
  bytes << stream.rdbuf();
  return DecodePicture(bytes.view(), file.string());
}

void WritePng(const Bitmap& bitmap, const std::filesystem::path& file) {
  // Encoding comes before the file is opened, so a failure there does not empty an existing file.
  const std::string bytes = EncodePng(bitmap);
  std::ofstream stream(file, std::ios::binary);
  stream << bytes;
  // Closing writes out what is still buffered, so an error such as a full disk may show only in
  // the check after it.
  stream.close();
  if (!stream) throw IoError(Format("Cannot write '{0}'.", file.string()));
}

}  // namespace miravo
