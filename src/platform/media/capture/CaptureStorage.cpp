/*
 * Finds a path for each new recording and answers questions about the photo library, which may be
 * absent. `NewFile` checks the sub-folder, asks `PathOf` for the base folder, which throws unless
 * that folder may be used, and then tries names until one is free. It creates neither the folder
 * nor the file.
 */
#include "platform/media/capture/CaptureStorage.h"

#include "platform/core/base/Format.h"
#include "platform/core/loop/Clock.h"

namespace miravo {

PhotoLibraryAuthorization CaptureStorage::GetAuthorization(PhotoLibraryAccess access) const {
  return photoLibrary ? photoLibrary->GetAuthorization(access)
                      : PhotoLibraryAuthorization::Unavailable;
}

Task<> CaptureStorage::RequestAuthorization(PhotoLibraryAccess access) const {
  return photoLibrary ? photoLibrary->RequestAuthorization(access) : Task<>();
}

std::filesystem::path CaptureStorage::NewFile(OutputFolder folder,
                                              const std::filesystem::path& subFolder) {
  // This compares whole parts of the path: "a/../b" is refused, "a..b" is fine. An absolute path
  // would replace the base folder when joined to it.
  if (subFolder.is_absolute() || std::ranges::count(subFolder, "..") > 0) {
    throw ArgumentError(Format("'{0}' is not a sub-folder.", subFolder.string()));
  }
  // Only who may read the library can look for a folder in it.
  const auto access =
      subFolder.empty() ? PhotoLibraryAccess::AddOnly : PhotoLibraryAccess::ReadWrite;
  const auto place = std::filesystem::absolute(PathOf(folder, access) / subFolder);
  const std::string time = FormatDateTime(AppWide<Clock>().LocalNow(), "yyyy-MM-dd-HHmmss");

  std::filesystem::path file;
  std::error_code cannotTell;
  do {
    // The count outlives the call, so two captures within one second get different names even
    // while neither file exists yet. If `exists` fails it returns false, which ends the loop.
    file = place / Format("recording_{0}_{1}.mp4", time, ++_fileCount);
  } while (std::filesystem::exists(file, cannotTell));
  return file;
}

std::filesystem::path CaptureStorage::PathOf(OutputFolder folder, PhotoLibraryAccess access) const {
  if (folder == OutputFolder::RelativeToPersistentData) {
    if (persistentData.empty()) throw InvalidOperationError("There is no persistent data folder.");
    return persistentData;
  }
  const auto authorization = GetAuthorization(access);
  if (authorization != PhotoLibraryAuthorization::Granted) {
    throw InvalidOperationError(Format("Access to the photo library is {0}.", authorization));
  }
  return photoLibrary->PathOf(folder);
}

}  // namespace miravo
