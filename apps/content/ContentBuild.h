#pragma once

#include <filesystem>

#include "apps/content/ServerTree.h"

namespace miravo::content {

/// Reads and checks the source folder, and replaces `out` with its server tree. The tree is built
/// in a folder beside `out` and swapped in whole at the end, so that `out` holds either the old
/// tree or the new one, also for a server that serves it meanwhile, and a failed build leaves it as
/// it was. Throws `ContentError` for content it refuses, `IoError` when it cannot write.
/// `builtInAssets` and `generatedFiles` are as for `ReadContentSource`.
void BuildContent(const std::filesystem::path& source, const std::filesystem::path& out,
                  const std::filesystem::path& builtInAssets, const BuildProgress& progress,
                  const std::filesystem::path& generatedFiles = {});

}  // namespace miravo::content
