#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "apps/content/ContentSource.h"

namespace miravo::content {

/// Checks that the templates and configuration files of `source` name only assets that it holds,
/// or that the app has built in below `builtInAssets` (none when empty). A reference is the
/// `template` of a template's object, with or without its extension, or any text that ends with
/// the extension of an asset kind, such as ".png" or ".prefab". Texts with a wildcard ("<name>")
/// and addresses are left alone. Throws `ContentError` for the first that names nothing.
/// Gives, for each template that names other assets of the source, their paths.
std::map<std::string, std::set<std::string>> CheckReferences(
    const ContentSource& source, const std::filesystem::path& builtInAssets);

}  // namespace miravo::content
