/*
 * Turns the C function pointers of the host's configuration into the interfaces through which the
 * module uses a phone. Calls go out at once, on the module's stack. Where an answer comes later,
 * the callback is first stored in a book under a number, and the host gives that number back with
 * its answer. The answer takes the callback out at once but runs it in a later frame, so module
 * code does not run inside the host's answering call. iOS permission answers carry no number and
 * are raised as an event instead.
 */
#include "embed/HostHooks.h"

#include "platform/core/base/Strings.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/render/pictures/Texture.h"

namespace miravo {
namespace {

// The enumerations are converted by plain casts, and range checks use these last enumerators as
// their upper bound. An enumerator inserted before the last on one side alone stops the build
// here.
static_assert(MIRAVO_IOS_SPEECH_RECOGNITION == static_cast<int>(IosPermission::SpeechRecognition));
static_assert(MIRAVO_IOS_STATUS_UNKNOWN_PERMISSION ==
              static_cast<int>(IosPermissionStatus::UnknownPermission));
static_assert(MIRAVO_GALLERY_SHOULD_ASK == static_cast<int>(GalleryPermission::ShouldAsk));
static_assert(MIRAVO_MEDIA_VIDEO == static_cast<int>(MediaKind::Video));

/// The hook, or `NotSupportedError` naming it.
template <class Hook>
Hook Require(Hook hook, std::string_view name) {
  if (!hook) throw NotSupportedError("The host supplies no " + std::string(name) + " hook.");
  return hook;
}

/// Runs `work` as the next frame begins, unless `owner` is gone by then.
template <class Owner, class Work>
void Later(Owner* owner, Work work) {
  // The work may hold a bare `this`, so the weak reference decides whether it still may run. If
  // the owner is gone, the answer is dropped without a word to whoever waited.
  AppWide<FrameLoop>().Post(
      [owner = WeakRef<Owner>(Ref<Owner>(owner)), work = std::move(work)]() mutable {
        if (owner) work();
      });
}

/// A picture as the host takes it, for as long as the host looks at it.
class HostImage {
 public:
  HostImage(const Texture& texture, const std::string& fileName)
      : _pixels(texture.ReadPixels(PixelFormat::Rgba8)) {
    // The length is tested first because subtracting 4 from a shorter one would wrap around.
    // "a.PNG" gets an encoded copy beside its pixels, "a.jpg" the pixels alone.
    if (fileName.size() >= 4 && EqualsIgnoreCase(fileName.substr(fileName.size() - 4), ".png")) {
      _png = EncodePng(_pixels);
    }
    _view = {.pixels = _pixels.Bytes().data(),
             .width = _pixels.Width(),
             .height = _pixels.Height(),
             .png = _png ? reinterpret_cast<const uint8_t*>(_png->data()) : nullptr,
             .png_size = _png ? _png->size() : 0};
  }
  // `_view` points into this object's own `_pixels` and `_png`, so a copy would point into the
  // object it was made from.
  HostImage(const HostImage&) = delete;
  HostImage& operator=(const HostImage&) = delete;

  const miravo_image* View() const { return &_view; }

 private:
  Bitmap _pixels;
  std::optional<std::string> _png;
  miravo_image _view{};
};

}  // namespace

void HookedHostApp::OnMessage(const std::string& message) {
  Require(_config.on_message, "on_message")(_config.user, message.c_str());
}

void HookedHostApp::OnSceneLoaded(const std::string& name, int buildIndex, bool isLoaded,
                                  bool isValid) {
  Require(_config.on_scene_loaded, "on_scene_loaded")(_config.user, name.c_str(), buildIndex,
                                                      isLoaded, isValid);
}

bool HookedSystem::IsInternetReachable() const {
  return Require(_config.device.is_internet_reachable, "is_internet_reachable")(_config.user) != 0;
}

bool HookedSystem::IsLocationServiceEnabled() const {
  const auto hook = _config.device.is_location_service_enabled;
  return Require(hook, "is_location_service_enabled")(_config.user) != 0;
}

void HookedSystem::OpenUrl(const std::string& url) {
  Require(_config.device.open_url, "open_url")(_config.user, url.c_str());
}

IosPermissionStatus HookedIosPermissions::GetStatus(IosPermission permission) const {
  const auto status = Require(_config.device.ios_permission_status, "ios_permission_status")(
      _config.user, static_cast<miravo_ios_permission>(permission));
  // A number outside the enumeration is the host's reply to a question of the module's, so it
  // becomes a valid status here instead of an exception.
  if (status < MIRAVO_IOS_STATUS_UNKNOWN || status > MIRAVO_IOS_STATUS_UNKNOWN_PERMISSION) {
    return IosPermissionStatus::UnknownPermission;
  }
  return static_cast<IosPermissionStatus>(status);
}

void HookedIosPermissions::Request(IosPermission permission) {
  Require(_config.device.ios_request_permission, "ios_request_permission")(
      _config.user, static_cast<miravo_ios_permission>(permission));
}

void HookedIosPermissions::OpenSettings() {
  Require(_config.device.ios_open_settings, "ios_open_settings")(_config.user);
}

void HookedIosPermissions::Answer(IosPermission permission, bool isGranted) {
  Later(this,
        [this, permission, isGranted] { _statusUpdated.RaiseAndLogErrors(permission, isGranted); });
}

GalleryPermission HookedGallery::CheckPermission(MediaKind kind) {
  const auto permission = Require(_config.device.gallery_permission, "gallery_permission")(
      _config.user, static_cast<miravo_media_kind>(kind));
  // An unknown reply is taken as not granted, so that the user is asked.
  if (permission < MIRAVO_GALLERY_GRANTED || permission > MIRAVO_GALLERY_SHOULD_ASK) {
    return GalleryPermission::ShouldAsk;
  }
  return static_cast<GalleryPermission>(permission);
}

void HookedGallery::RequestPermission(MediaKind kind, Callback<void(GalleryPermission)> answered) {
  // Fetched before the callback is stored: a missing hook throws here and leaves no request that
  // nobody could answer. The number exists before the hook runs, so the host may answer from
  // inside it.
  const auto hook =
      Require(_config.device.gallery_request_permission, "gallery_request_permission");
  hook(_config.user, _permissionRequests.Add(std::move(answered)),
       static_cast<miravo_media_kind>(kind));
}

void HookedGallery::SaveImage(Ref<Texture> texture, const std::string& album,
                              const std::string& fileName,
                              Callback<void(bool, const std::string&)> completed,
                              Callback<void(const std::string&)> failed) {
  const auto hook = Require(_config.device.gallery_save_image, "gallery_save_image");
  // Made before the request is added, so a failure to read or encode the picture leaves nothing
  // waiting. It lasts until this method returns, so a host that saves later must copy what it
  // needs.
  const HostImage image(*texture, fileName);
  const uint64_t request = _saves.Add({std::move(completed), std::move(failed)});
  hook(_config.user, request, album.c_str(), fileName.c_str(), image.View());
}

void HookedGallery::SaveVideo(const std::string& existingPath, const std::string& album,
                              const std::string& fileName,
                              Callback<void(bool, const std::string&)> completed) {
  const auto hook = Require(_config.device.gallery_save_video, "gallery_save_video");
  // Videos share the book, and so the run of numbers, with images: an image saved as 1 is followed
  // by a video saved as 2. The empty second callback sends a failure to `completed`.
  const uint64_t request = _saves.Add({std::move(completed), {}});
  hook(_config.user, request, album.c_str(), fileName.c_str(), existingPath.c_str());
}

void HookedGallery::AnswerPermission(uint64_t request, GalleryPermission permission) {
  // Taken now rather than in the later frame, so that an unknown number, or a second answer to the
  // same one, throws back into the host's own call.
  Later(this, [answered = _permissionRequests.Take(request), permission] { answered(permission); });
}

void HookedGallery::AnswerSave(uint64_t request, bool isSaved, std::string text) {
  Later(this, [save = _saves.Take(request), isSaved, text = std::move(text)] {
    // A failed image goes to `failed` with the reason. A failed video has no such callback and
    // gets `completed(false, reason)`. Success reaches `completed` either way.
    if (!isSaved && save.failed) {
      save.failed(text);
    } else {
      save.completed(isSaved, text);
    }
  });
}

void HookedShareSheet::Open(ShareRequest request) {
  const auto hook = Require(_config.device.share, "share");
  // Each image is allocated on its own because the items hold pointers to its view, which must not
  // move when the vector grows.
  std::vector<std::unique_ptr<HostImage>> images;
  std::vector<miravo_share_item> items;
  for (const ShareRequest::Item& item : request.items) {
    if (item.picture) {
      images.push_back(std::make_unique<HostImage>(*item.picture, item.name));
      items.push_back({.path = nullptr, .name = item.name.c_str(), .image = images.back()->View()});
    } else {
      items.push_back({.path = item.path.c_str(), .name = nullptr, .image = nullptr});
    }
  }
  // Only the result callback is moved out of the request; its items must stay until the hook
  // returns, as their names and paths are lent to the host.
  hook(_config.user, _shares.Add(std::move(request.onResult)), items.data(), items.size());
}

void HookedShareSheet::Answer(uint64_t request, ShareResult result, std::string app) {
  Later(this, [onResult = _shares.Take(request), result, app = std::move(app)] {
    onResult(result, app);
  });
}

HostHooks::HostHooks(const miravo_config& config) {
  const miravo_device_hooks& hooks = config.device;
  // One hook is enough to bring the adapter of its group, and the unset ones beside it throw when
  // used. A group with none leaves a null reference, which `FillIn` passes on to the phone.
  if (config.on_message || config.on_scene_loaded) host = Make<HookedHostApp>(config);
  if (hooks.is_internet_reachable || hooks.is_location_service_enabled || hooks.open_url) {
    system = Make<HookedSystem>(config);
  }
  if (hooks.ios_permission_status || hooks.ios_request_permission || hooks.ios_open_settings) {
    iosPermissions = Make<HookedIosPermissions>(config);
  }
  if (hooks.gallery_permission || hooks.gallery_request_permission || hooks.gallery_save_image ||
      hooks.gallery_save_video) {
    gallery = Make<HookedGallery>(config);
  }
  if (hooks.share) shareSheet = Make<HookedShareSheet>(config);
}

void HostHooks::FillIn(Phone& phone) const {
  phone.host = host;
  phone.system = system;
  phone.iosPermissions = iosPermissions;
  phone.gallery = gallery;
  phone.shareSheet = shareSheet;
}

}  // namespace miravo
