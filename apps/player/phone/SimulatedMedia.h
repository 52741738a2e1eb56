#pragma once

#include <filesystem>

#include "platform/device/GallerySaver.h"
#include "platform/device/ShareSheet.h"
#include "player/phone/SimulatedPhone.h"

namespace miravo {

/// A gallery that is a folder with a folder for each album. A file never replaces another: a
/// second one of the same name gets a number, as in "clip (1).mp4". Its write permissions are
/// "photos" and "videos" of the phone's table.
class SimulatedGallery final : public Object, public IGallerySaver {
 public:
  SimulatedGallery(PermissionTable& table, std::filesystem::path folder)
      : _table(table), _folder(std::move(folder)) {}

  GalleryPermission CheckPermission(MediaKind kind) override;
  void RequestPermission(MediaKind kind, Callback<void(GalleryPermission)> answered) override;
  void SaveImage(Ref<Texture> texture, const std::string& album, const std::string& fileName,
                 Callback<void(bool, const std::string&)> completed,
                 Callback<void(const std::string&)> failed) override;
  void SaveVideo(const std::string& existingPath, const std::string& album,
                 const std::string& fileName,
                 Callback<void(bool, const std::string&)> completed) override;

 private:
  std::filesystem::path NewFile(const std::string& album, const std::string& fileName) const;

  PermissionTable& _table;
  std::filesystem::path _folder;
};

/// A share sheet that copies what it is given into a folder, pictures encoded as their names
/// say, and then reports the outcome that was set for it.
class SimulatedShareSheet final : public Object, public IShareSheet {
 public:
  explicit SimulatedShareSheet(std::filesystem::path folder) : _folder(std::move(folder)) {}

  ShareResult outcome = ShareResult::Shared;
  std::string receivingApp = "Files";
  /// Each sheet's files in the folder, as they were written.
  std::vector<std::vector<std::filesystem::path>> sheets;

  void Open(ShareRequest request) override;

 private:
  std::filesystem::path _folder;
};

}  // namespace miravo
