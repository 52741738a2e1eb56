#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/tasks/Task.h"

namespace miravo {

/// The first is the app's own. The others belong to the photo library and need its authorisation.
enum class OutputFolder {
  RelativeToPersistentData,
  PhotoLibrary,
  RelativeToPictures,
  RelativeToVideos
};

enum class PhotoLibraryAccess { AddOnly, ReadWrite };
enum class PhotoLibraryAuthorization { Undetermined, Denied, Unavailable, Granted };

/// A phone's photo library, as far as recording straight into it goes.
class IPhotoLibrary {
 public:
  virtual ~IPhotoLibrary() = default;

  virtual PhotoLibraryAuthorization GetAuthorization(PhotoLibraryAccess access) const = 0;
  /// Ends when the user has answered.
  virtual Task<> RequestAuthorization(PhotoLibraryAccess access) = 0;
  virtual std::filesystem::path PathOf(OutputFolder folder) const = 0;
};

/// Where recordings go: `AppWide<CaptureStorage>()`. Whoever creates the application fills it in.
class CaptureStorage {
 public:
  std::filesystem::path persistentData;
  /// Without one, the library is unavailable.
  Ref<IPhotoLibrary> photoLibrary;

  PhotoLibraryAuthorization GetAuthorization(PhotoLibraryAccess access) const;
  Task<> RequestAuthorization(PhotoLibraryAccess access) const;

  /// An absolute path that no recording has yet. Throws `InvalidOperationError` if the folder may
  /// not be used, and `ArgumentError` if `subFolder` would leave it.
  std::filesystem::path NewFile(OutputFolder folder, const std::filesystem::path& subFolder);

 private:
  std::filesystem::path PathOf(OutputFolder folder, PhotoLibraryAccess access) const;

  int _fileCount = 0;
};

}  // namespace miravo
