#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/render/pictures/Bitmap.h"

namespace miravo {

// Any thread may call these.

/// Reads a PNG or JPEG file's bytes as `Rgba8`, or as `Rgb8` if it has no alpha. One that is
/// corrupt, cut short or too large throws an `InvalidDataError` that begins with `name`.
Bitmap DecodePicture(std::string_view bytes, std::string_view name);
/// `R8` is written as grey.
std::string EncodePng(const Bitmap& bitmap);
/// Quality is from 1 to 100. Alpha is dropped.
std::string EncodeJpeg(const Bitmap& bitmap, int quality = 90);

/// Both throw `IoError` when the file cannot be read or written.
Bitmap ReadPicture(const std::filesystem::path& file);
void WritePng(const Bitmap& bitmap, const std::filesystem::path& file);

}  // namespace miravo
