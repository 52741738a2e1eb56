#pragma once

#include <filesystem>
#include <string>

namespace miravo::content {

/// Draws the SVG picture at `svg` at its own size in pixels and gives it as the bytes of a PNG
/// file. The same file gives the same bytes. Throws `ContentError` naming the file, shown as
/// `shown`, when it is no picture that can be drawn.
std::string RasteriseSvg(const std::filesystem::path& svg, const std::filesystem::path& shown);

}  // namespace miravo::content
