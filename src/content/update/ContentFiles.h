#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/base/Errors.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

// Where the patch update keeps what it downloads, and the checks of names that come from the
// content server.

/// A name from the content server that would lead outside the folder it belongs in.
MIRAVO_ERROR(UnsafeContentNameError, InvalidDataError);

/// Whether `name` is a plain file name: not empty, not "." or "..", no "/", "\\" or NUL.
bool IsPlainFileName(std::string_view name);

/// The last segment of a URL or key, which must be a plain file name. Throws
/// `UnsafeContentNameError` naming `what`.
std::string ContentFileName(std::string_view path, std::string_view what);

/// Throws `UnsafeContentNameError` naming `what` unless `name` is a plain file name.
void CheckContentName(std::string_view name, std::string_view what);

/// Throws `UnsafeContentNameError` for a relative path that climbs above its start, or names it.
void CheckContentPath(std::string_view path, std::string_view what);

/// The download folder of a storybook's bundles: the persistent data path + "/Download/" + the
/// storybook + "/Asset/".
std::string DownloadFolderOf(const std::string& storybook);

/// Where the bundles of a download folder arrive before they are verified.
std::string IncomingFolderOf(const std::string& downloadFolder);

/// Renames `from` over `to`, in one step. Throws `IoError`. Any thread.
void MoveFile(const std::filesystem::path& from, const std::filesystem::path& to);

/// The storage prefix of a storybook's configuration and locale files.
std::string TablePrefixOf(const std::string& version, const std::string& storybook);

/// Creates the folder with its parents, unless it is there. Throws `IoError`. Any thread.
void CreateFolder(const std::filesystem::path& folder);

/// Whether the file is there and has the digest, exactly; the digest is taken on a worker.
Task<bool> IsCurrent(std::filesystem::path file, std::string hash);

}  // namespace miravo
