#include "apps/content/ContentBuild.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>

#include "apps/content/ContentError.h"
#include "platform/core/base/Format.h"

namespace miravo::content {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void FailToSwap(const fs::path& out) {
  throw IoError(
      Format("Cannot put the new tree in place of {0}: {1}.", out.string(), std::strerror(errno)));
}

/// Puts `built` where `out` is, in one step when there is an old tree, which then lies at `built`.
void SwapIn(const fs::path& built, const fs::path& out) {
  if (!fs::exists(out)) {
    if (std::rename(built.c_str(), out.c_str()) != 0) FailToSwap(out);
    return;
  }
  if (renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, out.c_str(), RENAME_EXCHANGE) != 0) {
    FailToSwap(out);
  }
}

/// Whether `inner` is `outer` or lies below it.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  const fs::path relative = inner.lexically_relative(outer);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

void BuildContent(const fs::path& source, const fs::path& out, const fs::path& builtInAssets,
                  const BuildProgress& progress, const fs::path& generatedFiles) {
  const ContentSource content = ReadContentSource(source, builtInAssets, generatedFiles);
  fs::path target = fs::absolute(out).lexically_normal();
  if (!target.has_filename()) target = target.parent_path();
  if (fs::exists(target) && !fs::is_directory(target)) {
    throw ContentError(target, "the output is a file, not a folder");
  }
  // What the output held is replaced, so it must neither hold the source nor lie in it.
  const fs::path sourceFolder = fs::weakly_canonical(content.folder);
  const fs::path resolvedTarget = fs::weakly_canonical(target);
  if (IsWithin(sourceFolder, resolvedTarget) || IsWithin(resolvedTarget, sourceFolder)) {
    throw ContentError(target, "the output must lie outside the source folder, and not hold it");
  }
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  // One build at a time writes to one output; what a build that was killed left is removed.
  const fs::path built = target.parent_path() / ("." + target.filename().string() + ".building");
  fs::remove_all(built);
  try {
    fs::create_directory(built);
    WriteServerTree(content, built, progress);
    SwapIn(built, target);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(built, ignored);
    try {
      throw;
    } catch (const fs::filesystem_error& error) {
      throw IoError(
          Format("Cannot write the tree beside {0}: {1}.", target.string(), error.what()));
    }
  }
  fs::remove_all(built);
}

}  // namespace miravo::content
