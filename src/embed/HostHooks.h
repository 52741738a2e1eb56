#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "miravo.h"
#include "platform/device/Phone.h"

namespace miravo {

/// Requests that wait for the host's answer, by the number that the host was given.
template <class Waiting>
class AnswerBook {
 public:
  uint64_t Add(Waiting waiting) {
    _waiting.emplace(++_last, std::move(waiting));
    return _last;
  }
  /// Throws `ArgumentError` for a number that no request waits under, or waits no more.
  Waiting Take(uint64_t request) {
    const auto found = _waiting.find(request);
    if (found == _waiting.end()) {
      throw ArgumentError("No request " + std::to_string(request) + " waits for an answer.");
    }
    Waiting waiting = std::move(found->second);
    _waiting.erase(found);
    return waiting;
  }

 private:
  std::map<uint64_t, Waiting> _waiting;
  uint64_t _last = 0;
};

/// The callbacks and hooks of a C host's configuration, as the phone's interfaces. Each hears its
/// answers through `Answer...`, and passes them on in a later frame, as a phone would.
///
/// A hook that the host left null throws `NotSupportedError` when the module uses it.

class HookedHostApp final : public Object, public IHostApp {
 public:
  explicit HookedHostApp(const miravo_config& config) : _config(config) {}

  void OnMessage(const std::string& message) override;
  void OnSceneLoaded(const std::string& name, int buildIndex, bool isLoaded, bool isValid) override;

 private:
  const miravo_config& _config;
};

class HookedSystem final : public Object, public IPhoneSystem {
 public:
  explicit HookedSystem(const miravo_config& config) : _config(config) {}

  bool IsInternetReachable() const override;
  bool IsLocationServiceEnabled() const override;
  void OpenUrl(const std::string& url) override;

 private:
  const miravo_config& _config;
};

class HookedIosPermissions final : public Object, public IIosPermissionPlugin {
 public:
  explicit HookedIosPermissions(const miravo_config& config) : _config(config) {}

  Event<IosPermission, bool>& StatusUpdated() override { return _statusUpdated; }
  IosPermissionStatus GetStatus(IosPermission permission) const override;
  void Request(IosPermission permission) override;
  void OpenSettings() override;

  void Answer(IosPermission permission, bool isGranted);

 private:
  const miravo_config& _config;
  Event<IosPermission, bool> _statusUpdated;
};

class HookedGallery final : public Object, public IGallerySaver {
 public:
  explicit HookedGallery(const miravo_config& config) : _config(config) {}

  GalleryPermission CheckPermission(MediaKind kind) override;
  void RequestPermission(MediaKind kind, Callback<void(GalleryPermission)> answered) override;
  void SaveImage(Ref<Texture> texture, const std::string& album, const std::string& fileName,
                 Callback<void(bool, const std::string&)> completed,
                 Callback<void(const std::string&)> failed) override;
  void SaveVideo(const std::string& existingPath, const std::string& album,
                 const std::string& fileName,
                 Callback<void(bool, const std::string&)> completed) override;

  void AnswerPermission(uint64_t request, GalleryPermission permission);
  /// `text` is the saved file's path, or why it could not be saved.
  void AnswerSave(uint64_t request, bool isSaved, std::string text);

 private:
  struct Save {
    Callback<void(bool, const std::string&)> completed;
    Callback<void(const std::string&)> failed;
  };

  const miravo_config& _config;
  AnswerBook<Callback<void(GalleryPermission)>> _permissionRequests;
  AnswerBook<Save> _saves;
};

class HookedShareSheet final : public Object, public IShareSheet {
 public:
  explicit HookedShareSheet(const miravo_config& config) : _config(config) {}

  void Open(ShareRequest request) override;

  void Answer(uint64_t request, ShareResult result, std::string app);

 private:
  const miravo_config& _config;
  AnswerBook<Callback<void(ShareResult, const std::string&)>> _shares;
};

/// The adapters that a configuration's hooks call for: a group of hooks with none set gives none.
struct HostHooks {
  Ref<HookedHostApp> host;
  Ref<HookedSystem> system;
  Ref<HookedIosPermissions> iosPermissions;
  Ref<HookedGallery> gallery;
  Ref<HookedShareSheet> shareSheet;

  /// `config` must outlive them.
  explicit HostHooks(const miravo_config& config);
  void FillIn(Phone& phone) const;
};

}  // namespace miravo
