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

/// The sounds of the magic world's effects (`Audio/NAME.m4a`, assets) and the preview videos of its
/// choose-magic cards (`NAMEPreview.mp4`, loose files), in the order `WriteMagicMedia` makes them.
const std::vector<MediaFile>& MagicMedia();

/// The sounds of the venue's shows (`Audio/NAME.m4a`), in the order `WriteVenueMedia` makes them.
const std::vector<MediaFile>& VenueMedia();

/// Writes each of `PosterMedia()` below `out` (`out/Videos/NAME.mp4`, `out/Audio/NAME.m4a`),
/// drawn and synthesised afresh: the same every time, so that a phone downloads them again only
/// when they change. So do the two below. Each throws `IoError`.
void WriteMedia(const std::filesystem::path& out);

/// Writes the sounds of `MagicMedia()` below `assets` and its preview videos into `files`.
void WriteMagicMedia(const std::filesystem::path& assets, const std::filesystem::path& files);

/// Writes each of `VenueMedia()` below `assets`.
void WriteVenueMedia(const std::filesystem::path& assets);

}  // namespace miravo::sample
