#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "apps/content/ContentSource.h"

namespace miravo::content {

/// The app version whose content the tree holds: the first folder below the server's address.
constexpr std::string_view kAppVersion = "8.17.0";

/// The phone systems that get a bundle folder each.
constexpr std::string_view kPlatforms[] = {"Android", "iOS"};

/// Reports each step as it begins: how many went before, of how many, and what it does.
using BuildProgress = std::function<void(int done, int total, std::string_view step)>;

/// Writes the server tree of `source` into the empty folder `out`: below the app version the
/// bookshelf, and per storybook its init file, its localisation and configuration files with their
/// catalogues, and per phone system its bundles, loose files, index bundle and bundle catalogue.
/// The same source gives the same bytes and the same file modes, which let anyone read. Throws
/// `IoError` when a file cannot be written.
void WriteServerTree(const ContentSource& source, const std::filesystem::path& out,
                     const BuildProgress& progress);

}  // namespace miravo::content
