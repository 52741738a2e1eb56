#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Phone.h"
#include "player/phone/SimulatedHostApp.h"
#include "player/phone/SimulatedJava.h"

namespace miravo {

/// What the visitor does when a permission dialog appears.
enum class VisitorAnswer {
  Allow,
  Deny,
  /// Denies, and asks the system not to ask again.
  DenyAlways,
  /// Closes the dialog without deciding.
  Dismiss,
};

/// Where a permission stands, in terms that both phone systems share.
enum class PermissionState {
  /// Never asked.
  Unknown,
  Granted,
  /// Refused, but a dialog may ask again.
  Denied,
  /// Refused, and the system will not ask again.
  Blocked,
  /// Location only: granted, but only roughly.
  Reduced,
};

class SimulatedPhone;

/// The permissions of the simulated phone, by the names of `kPermissionNames`: "camera",
/// "location", "microphone", "speech", "storage", "photos" and "videos" (the gallery's own write
/// permission for each media kind). Any other Android name stands for itself.
class PermissionTable {
 public:
  struct Entry {
    PermissionState state = PermissionState::Unknown;
    /// The answer to every dialog until it is changed.
    VisitorAnswer answer = VisitorAnswer::Allow;
    int dialogsShown = 0;
    /// Denials since the permission was last unknown; a dismissed dialog is none.
    int refusals = 0;
  };

  /// Asks by the rules of the phone's system.
  explicit PermissionTable(SimulatedPhone& phone) : _phone(phone) {}

  /// What a dialog of the phone's system asks.
  struct Dialog {
    /// The permission, by its name in the table.
    std::string name;
    /// Whether it offers to stop asking: Android before version 11 does, from the second request.
    bool offersDontAskAgain = false;
  };

  /// Shows the dialog to the person at the window, and gives their answer. Without one, each
  /// dialog takes the entry's `answer`.
  std::function<VisitorAnswer(const Dialog& dialog)> prompt;

  Entry& operator[](const std::string& name) { return _entries[name]; }

  /// Whether a request would show a dialog: while unknown, and on Android also after a denial.
  bool MayAsk(const std::string& name);
  /// Shows the dialog: the entry takes the visitor's answer, which is returned. iOS asks only
  /// once, and from Android 11 on the second denial stops the system asking as well.
  VisitorAnswer AskVisitor(const std::string& name);

 private:
  SimulatedPhone& _phone;
  std::map<std::string, Entry> _entries;
};

class SimulatedPhoneSystem;
class SimulatedAndroidPermissions;
class SimulatedIosPermissions;
class SimulatedGallery;
class SimulatedShareSheet;

/// How the player, a test or a tour sets up the phone.
struct PhoneSettings {
  PhonePlatform platform = PhonePlatform::Android;
  bool isEditor = false;
  /// Holds `files` (the persistent data), `gallery/ALBUM` and `shared`.
  std::filesystem::path dataFolder;
  /// The app's read-only folder.
  std::filesystem::path appFolder;
  /// Whether `OpenUrl` really hands the URL to the desktop, in a run with a window.
  bool opensUrls = false;
};

/// A desktop's stand-in for either phone system: `AppWide<SimulatedPhone>()`. Creating it fills
/// `AppWide<Phone>()`; what it offers depends on the platform (only Android has Java). Its state
/// is open for tests and tours to set, and answers come in a later frame, as on a phone.
class SimulatedPhone {
 public:
  /// Creates the application's phone. Throws `IoError` when the folders cannot be made.
  static SimulatedPhone& Install(const PhoneSettings& settings);

  explicit SimulatedPhone(const PhoneSettings& settings);
  ~SimulatedPhone();

  const PhoneSettings& Settings() const { return _settings; }
  std::filesystem::path GalleryFolder() const { return _settings.dataFolder / "gallery"; }
  std::filesystem::path SharedFolder() const { return _settings.dataFolder / "shared"; }

  PermissionTable permissions{*this};

  SimulatedPhoneSystem& System() { return *_system; }
  SimulatedJava& Java() { return *_java; }
  /// The host app, which hears the module on either system.
  SimulatedHostApp& Host() { return *_host; }
  SimulatedGallery& Gallery() { return *_gallery; }
  SimulatedShareSheet& ShareSheet() { return *_shareSheet; }

  /// Compiles one command of a tour, such as "permission camera deny"; docs/player.md lists
  /// them. Throws `ArgumentError`, with the right form, when it is malformed.
  static std::function<void(SimulatedPhone&)> Compile(const std::vector<std::string>& words);

 private:
  PhoneSettings _settings;
  Ref<SimulatedPhoneSystem> _system;
  Ref<SimulatedJava> _java;
  Ref<SimulatedHostApp> _host;
  Ref<SimulatedAndroidPermissions> _android;
  Ref<SimulatedIosPermissions> _ios;
  Ref<SimulatedGallery> _gallery;
  Ref<SimulatedShareSheet> _shareSheet;
};

/// A place on the earth, in WGS-84 degrees.
struct GeoPoint {
  double latitude = 0;
  double longitude = 0;
};

/// What the system answers by itself.
class SimulatedPhoneSystem final : public Object, public IPhoneSystem {
 public:
  explicit SimulatedPhoneSystem(bool opensUrls) : _opensUrls(opensUrls) {}

  bool isInternetReachable = true;
  bool isLocationServiceEnabled = true;
  /// Where the phone is, once a tour has put it somewhere; until then the host's emulator gives
  /// its own place in the park.
  std::optional<GeoPoint> location;
  /// Every URL that was opened, in order.
  std::vector<std::string> openedUrls;

  bool IsInternetReachable() const override { return isInternetReachable; }
  bool IsLocationServiceEnabled() const override { return isLocationServiceEnabled; }
  void OpenUrl(const std::string& url) override;

 private:
  bool _opensUrls;
};

}  // namespace miravo
