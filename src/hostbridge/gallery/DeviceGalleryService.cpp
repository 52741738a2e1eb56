/*
 * Saves photos and videos to the device gallery and reports results through one event per media
 * kind. On a device, a save passes a permission step where one is needed, and then SaveImageNow or
 * SaveVideoNow calls the gallery; a refusal goes to Refuse, which raises the same event with a
 * failure. The editor variant saves nothing and reports success at once. Prompts and saves answer
 * through callbacks, so callers must take the outcome from the event.
 */
#include "hostbridge/gallery/DeviceGalleryService.h"

#include "platform/core/base/Format.h"
#include "platform/device/AndroidVersion.h"
#include "platform/device/Phone.h"
#include "platform/render/pictures/Texture.h"

namespace miravo {
namespace {

constexpr auto kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

const Phone& ThePhone() { return AppWide<Phone>(); }

}  // namespace

void DeviceGalleryService::SaveImageNow(Ref<Texture> texture, std::string albumName,
                                        std::string filename) {
  ThePhone().Gallery().SaveImage(
      std::move(texture), albumName, filename,
      {this, [this](bool isSaved, const std::string& path) { _imageSaved.Raise({isSaved, path}); }},
      {this, [this](const std::string& reason) {
         Log::Warning("The photo could not be saved: " + reason);
         // The saver's failure callback gives a reason but no path, so the result is reported like
         // a refused permission.
         Refuse(MediaKind::Image);
       }});
}

void DeviceGalleryService::SaveVideoNow(std::string existingMediaPath, std::string albumName,
                                        std::string filename) {
  ThePhone().Gallery().SaveVideo(existingMediaPath, albumName, filename,
                                 {this, [this](bool isSaved, const std::string& path) {
                                    _videoSaved.Raise({isSaved, path});
                                  }});
}

void DeviceGalleryService::WithSaverPermission(MediaKind kind, bool isDismissalAFailure,
                                               Callback<void()> save) {
  IGallerySaver& gallery = ThePhone().Gallery();
  // A known grant or denial is settled at once; only ShouldAsk brings up a prompt, and `save` then
  // waits for its answer.
  switch (gallery.CheckPermission(kind)) {
    case GalleryPermission::Granted:
      return save();
    case GalleryPermission::Denied:
      return Refuse(kind);
    case GalleryPermission::ShouldAsk:
      break;
  }
  gallery.RequestPermission(
      kind, {this, [this, kind, isDismissalAFailure, save](GalleryPermission answer) {
               // An answer that is neither granted nor denied counts as a dismissed prompt. For
               // video on Android 11 and later the flag is true and the event reports a failure;
               // where the flag is false, as for images, no event is raised.
               if (answer == GalleryPermission::Granted) {
                 save();
               } else if (answer == GalleryPermission::Denied || isDismissalAFailure) {
                 Refuse(kind);
               }
             }});
}

// The path is left unset, whereas the gallery's own result callback passes on its path even when
// `isSaved` is false.
void DeviceGalleryService::Refuse(MediaKind kind) { EventOf(kind).Raise({false, std::nullopt}); }

void AndroidDeviceGalleryService::SaveVideo(std::string existingMediaPath, std::string albumName,
                                            std::string filename) {
  // The lambda copies its arguments, because a prompt may answer after SaveVideo has returned and
  // they are gone.
  WithPermission(MediaKind::Video,
                 {this, [=, this] { SaveVideoNow(existingMediaPath, albumName, filename); }});
}

void AndroidDeviceGalleryService::SaveImage(Ref<Texture> texture, std::string albumName,
                                            std::string filename) {
  WithPermission(MediaKind::Image,
                 {this, [=, this] { SaveImageNow(texture, albumName, filename); }});
}

void AndroidDeviceGalleryService::WithPermission(MediaKind kind, Callback<void()> save) {
  // From Android 11 on the gallery saver's own permission check decides; older systems need the
  // storage permission, requested below.
  if (AndroidSdkLevel(ThePhone().Java()) >= kAndroid11) {
    return WithSaverPermission(kind, kind == MediaKind::Video, std::move(save));
  }

  IAndroidPermissions& permissions = ThePhone().AndroidPermissions();
  if (permissions.HasUserAuthorizedPermission(kWriteStorage)) return save();
  // The listeners are added before the request goes out, so that no answer is missed. Either kind
  // of denial ends in the same failure event.
  const auto callbacks = Make<AndroidPermissionCallbacks>();
  callbacks->PermissionGranted.Add(this, [save] { save(); });
  callbacks->PermissionDenied.Add(this, [this, kind] { Refuse(kind); });
  callbacks->PermissionDeniedAndDontAskAgain.Add(this, [this, kind] { Refuse(kind); });
  permissions.RequestUserPermission(kWriteStorage, callbacks);
}

void iOSDeviceGalleryService::SaveVideo(std::string existingMediaPath, std::string albumName,
                                        std::string filename) {
  WithSaverPermission(MediaKind::Video, false,
                      {this, [=, this] { SaveVideoNow(existingMediaPath, albumName, filename); }});
}

void iOSDeviceGalleryService::SaveImage(Ref<Texture> texture, std::string albumName,
                                        std::string filename) {
  // No permission is requested here first; the outcome comes from the callbacks in SaveImageNow.
  SaveImageNow(std::move(texture), std::move(albumName), std::move(filename));
}

void EditorGalleryService::SaveVideo(std::string existingMediaPath, std::string albumName,
                                     std::string filename) {
  Log::Info(Format("VIDEO PATH : {0} ALBUM NAME : {1} FILENAME : {2}", existingMediaPath, albumName,
                   filename));
  _videoSaved.Raise({true, std::string(kVideoPath)});
}

void EditorGalleryService::SaveImage(Ref<Texture> texture, std::string albumName,
                                     std::string filename) {
  // A null texture is accepted here and logged as "no texture"; the event still reports success.
  const std::string picture =
      texture ? Format("{0}x{1} texture {2}", texture->Width(), texture->Height(), texture->Path())
              : "no texture";
  Log::Info(
      Format("VIDEO IMAGE : {0} ALBUM NAME : {1} FILENAME : {2}", picture, albumName, filename));
  _imageSaved.Raise({true, std::string(kImagePath)});
}

}  // namespace miravo
