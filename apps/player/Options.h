#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/device/Phone.h"
#include "player/BuildSettings.h"

namespace miravo {

/// A seeded run of random input in place of a tour (tour/Monkey.h).
struct MonkeyChoice {
  uint64_t seed = 0;
  int steps = 0;
};

struct PixelSize {
  int width = 0;
  int height = 0;
};

/// What the command line asks of the player.
struct Options {
  PixelSize size{540, 1170};
  bool isHeadless = false;
  /// Headless frames paced as a phone's display paces them: sixty a second by the wall clock.
  bool isRealTime = false;
  std::optional<std::filesystem::path> script;
  std::optional<MonkeyChoice> monkey;
  /// A scene to show instead of the module. The assets that it names are looked for beside it,
  /// and then in the resources.
  std::filesystem::path scene;
  std::filesystem::path resources;
  /// Laid over the build settings of `resources`.
  BuildSettingsChoice buildSettings;
  /// The player's own, such as the host app's home page.
  std::filesystem::path playerAssets;

  /// The host's start messages: an entry id of the bookshelf, a host language code and an
  /// account type as the host spells it.
  std::string world = "magic";
  std::string language = "en-US";
  std::string account = "Logged_In";

  PhonePlatform platform = PhonePlatform::Android;
  /// Plays a run inside the authoring tools.
  bool isEditor = false;
  /// The phone's own folders: `files` (persistent data), `gallery/ALBUM` and `shared`. Empty
  /// stands for one in the system's temporary folder.
  std::filesystem::path data;

  /// The content server's address. None: the player serves `content` on loopback itself.
  std::optional<std::string> cdn;
  /// A built content tree, as `miravo-content build` makes it.
  std::filesystem::path content;

  /// What the phone's camera sees: "park", the rendered park in which the person walks, or else a
  /// picture or video file or a video device (camera/CameraSource.h).
  std::string camera = "park";
};

}  // namespace miravo
