#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace miravo::sample {

/// One generated file: its path below the output folder, and what it holds.
struct MediaFile {
  std::string_view path;
  std::string_view description;
};

/// The videos and sounds of the posters world, in the order `WriteMedia` makes them.
const std::vector<MediaFile>& PosterMedia();

/// Writes each of `PosterMedia()` below `out` (`out/Videos/NAME.mp4`, `out/Audio/NAME.m4a`),
/// drawn and synthesised afresh: the same every time, so that a phone downloads them again only
/// when they change. Throws `IoError`.
void WriteMedia(const std::filesystem::path& out);

}  // namespace miravo::sample
