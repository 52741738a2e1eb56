#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/lifetime/Ref.h"
#include "platform/device/AndroidPermissions.h"
#include "platform/device/GallerySaver.h"
#include "platform/device/HostApp.h"
#include "platform/device/IosPermissions.h"
#include "platform/device/JavaBridge.h"
#include "platform/device/ShareSheet.h"

namespace miravo {

enum class PhonePlatform { Android, iOS };

/// How the phone is held, whatever the screen shows.
enum class DeviceOrientation {
  Unknown,
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  FaceUp,
  FaceDown,
};

/// What the phone's operating system answers by itself.
class IPhoneSystem {
 public:
  virtual ~IPhoneSystem() = default;

  virtual bool IsInternetReachable() const = 0;
  /// Whether the visitor has the device's location service switched on.
  virtual bool IsLocationServiceEnabled() const = 0;
  /// Hands the URL to the browser or to the app registered for it. The URL is one argument: no
  /// shell or command line ever reads it.
  virtual void OpenUrl(const std::string& url) = 0;
};

/// The phone that the module runs on: `AppWide<Phone>()`. Whoever creates the application fills
/// it in, before the module asks; what it leaves empty, this phone does not have.
struct Phone {
  /// None on a desktop that plays neither phone.
  std::optional<PhonePlatform> platform;
  /// A run inside the authoring tools, with nothing of a real phone behind it.
  bool isEditor = false;
  /// As the phone's motion sensors last reported it.
  DeviceOrientation orientation = DeviceOrientation::Unknown;

  /// The app's private, writable folder that survives restarts.
  std::filesystem::path persistentDataPath;
  /// The app's own read-only folder.
  std::filesystem::path dataPath;

  Ref<IPhoneSystem> system;
  /// An Android host's Java side.
  Ref<IJavaBridge> java;
  Ref<IAndroidPermissions> androidPermissions;
  Ref<IIosPermissionPlugin> iosPermissions;
  Ref<IGallerySaver> gallery;
  Ref<IShareSheet> shareSheet;
  /// A host that is not reached through Java.
  Ref<IHostApp> host;

  // Each throws `NotSupportedError`, naming what is missing, when this phone lacks it.

  IPhoneSystem& System() const { return Require(system, "system services"); }
  IJavaBridge& Java() const { return Require(java, "Java bridge"); }
  IAndroidPermissions& AndroidPermissions() const {
    return Require(androidPermissions, "Android runtime permissions");
  }
  IIosPermissionPlugin& IosPermissions() const {
    return Require(iosPermissions, "iOS permission plugin");
  }
  IGallerySaver& Gallery() const { return Require(gallery, "gallery saver"); }
  IShareSheet& ShareSheet() const { return Require(shareSheet, "share sheet"); }
  IHostApp& Host() const { return Require(host, "host app"); }

 private:
  template <class T>
  static T& Require(const Ref<T>& facility, std::string_view what) {
    if (T* const found = facility.Get()) return *found;
    throw NotSupportedError(std::string("This phone has no ") + std::string(what) + ".");
  }
};

}  // namespace miravo
