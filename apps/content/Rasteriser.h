#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace miravo::content {

/// Draws the SVG picture at `svg` at its own size in pixels and gives it as the bytes of a PNG
/// file. The same file gives the same bytes. Throws `ContentError` naming the file, shown as
/// `shown`, when it is no picture that can be drawn.
std::string RasteriseSvg(const std::filesystem::path& svg, const std::filesystem::path& shown);

/// Draws every SVG picture below `folder` into the PNG file of its name beside it, where that is
/// missing or differs, for pictures that ship inside the app rather than with content. Gives the
/// files written.
std::vector<std::filesystem::path> DrawSvgsBeside(const std::filesystem::path& folder);

}  // namespace miravo::content
