#pragma once

#include "hostbridge/gallery/IMobileGalleryService.h"
#include "platform/device/GallerySaver.h"
#include "platform/inject/Service.h"

namespace miravo {

/// What both phone systems share: the gallery saver, its own write permission, and the events.
class DeviceGalleryService : public Service<IMobileGalleryService> {
 public:
  Event<const MediaSaveParam&>& OnSaveImageComplete() override { return _imageSaved; }
  Event<const MediaSaveParam&>& OnSaveVideoComplete() override { return _videoSaved; }

 protected:
  /// Hands the picture or the file to the saver, whose callbacks end the save.
  void SaveImageNow(Ref<Texture> texture, std::string albumName, std::string filename);
  void SaveVideoNow(std::string existingMediaPath, std::string albumName, std::string filename);

  /// Saves once the saver's own write permission for the kind is granted, asking the visitor if
  /// need be. A dismissed dialog ends the save with a failure, or with nothing at all.
  void WithSaverPermission(MediaKind kind, bool isDismissalAFailure, Callback<void()> save);

  /// Ends a save that was refused before it began.
  void Refuse(MediaKind kind);

 private:
  Event<const MediaSaveParam&>& EventOf(MediaKind kind) {
    return kind == MediaKind::Image ? _imageSaved : _videoSaved;
  }

  Event<const MediaSaveParam&> _imageSaved;
  Event<const MediaSaveParam&> _videoSaved;
};

/// Below Android 11 the shared storage permission guards a save, from Android 11 on the saver's
/// own permission for the kind of media.
class AndroidDeviceGalleryService final : public DeviceGalleryService {
 public:
  void SaveVideo(std::string existingMediaPath, std::string albumName,
                 std::string filename) override;
  void SaveImage(Ref<Texture> texture, std::string albumName, std::string filename) override;

 private:
  void WithPermission(MediaKind kind, Callback<void()> save);
};

/// A photo goes straight to the saver; a video needs the saver's permission first.
class iOSDeviceGalleryService final : public DeviceGalleryService {
 public:
  void SaveVideo(std::string existingMediaPath, std::string albumName,
                 std::string filename) override;
  void SaveImage(Ref<Texture> texture, std::string albumName, std::string filename) override;
};

/// Saves nothing, and says at once that it did.
class EditorGalleryService final : public Service<IMobileGalleryService> {
 public:
  static constexpr std::string_view kImagePath = "IMAGE SAVED PATH";
  static constexpr std::string_view kVideoPath = "VIDEO SAVED PATH";

  Event<const MediaSaveParam&>& OnSaveImageComplete() override { return _imageSaved; }
  Event<const MediaSaveParam&>& OnSaveVideoComplete() override { return _videoSaved; }

  void SaveVideo(std::string existingMediaPath, std::string albumName,
                 std::string filename) override;
  void SaveImage(Ref<Texture> texture, std::string albumName, std::string filename) override;

 private:
  Event<const MediaSaveParam&> _imageSaved;
  Event<const MediaSaveParam&> _videoSaved;
};

}  // namespace miravo
