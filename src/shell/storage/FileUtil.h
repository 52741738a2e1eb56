#pragma once

#include <string>

namespace miravo {

/// Folder operations. A folder that does not exist is no error for the emptying and deleting ones:
/// they do nothing. File system errors throw `IoError`.
class FileUtil {
 public:
  /// With the missing parents.
  static void CreateDirectoryIfNotExists(const std::string& dir);
  /// `CopyAll`, unless either folder is empty text, which is logged.
  static void Copy(const std::string& sourceDirectory, const std::string& targetDirectory);
  /// Copies the ".json" files, in any case, of the source and of every folder below it into the
  /// same places below the target, overwriting. Other files stay behind, but every folder is made.
  static void CopyAll(const std::string& source, const std::string& target);
  /// Deletes everything in the folder, and keeps the folder.
  static void EmptyDirectory(const std::string& fullPath);
  /// Deletes every file below the folder, then every folder in it.
  static void DeleteFilesInDirectory(const std::string& fullPath);
  /// Empties the folder and deletes it.
  static void DeleteDirectory(const std::string& fullPath);
};

}  // namespace miravo
