#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/base/Math.h"
#include "platform/widgets/input/Key.h"
#include "player/Player.h"
#include "player/tour/Tour.h"

namespace miravo {

/// Plays a tour the way a person and a host would: from outside, between frames, with real pointer
/// and key events. docs/player.md describes the steps.
class TourRunner {
 public:
  /// True if every step held. Otherwise it has printed the line and the reason, and saved a
  /// screenshot. A malformed step throws before the player starts.
  static bool Run(const Tour& tour, const Options& options);

 private:
  using Action = std::function<void(TourRunner&)>;

  explicit TourRunner(const Options& options);

  static Action Compile(const TourStep& step);
  void ReportFailure(const TourStep& step, const std::exception& error);

  void Wait(std::string name, std::optional<Seconds> limit);
  void WaitUntilGone(std::string name, std::optional<Seconds> limit);
  void WaitForLog(std::string text, std::optional<Seconds> limit);
  void Frames(int count);
  void Screenshot(std::string file);
  void Tree();
  void Tap(std::string name);
  void Drag(std::string name, float right, float up);
  void PressKey(Key key);
  void Type(std::string text);
  void Host(std::string message);
  void OpenModule(const std::optional<std::string>& world);
  void SwitchStorybook(std::string entryId);
  void Collect(std::string name);
  void SetServerMood(ServerMood mood, std::string pathPart);
  /// Fails unless the phone's torch or the AR session is "on" or "off", or the gallery holds
  /// so many files.
  void Expect(std::string what, std::string value);
  void Pause();
  void Resume();
  void Stand(float x, float y, float z, float yaw, float pitch);
  /// From here on the calendar is the park's (UTC + 8 h) from this moment, and moves with the
  /// frames, so that a tour sees the same day or night wherever and whenever it runs.
  void SetParkTime(std::string dateTime);

  /// The service of the running storybook's container; none without a storybook or the service.
  template <class T>
  static Ref<T> FromStorybook();

  bool RunUntil(const std::function<bool()>& condition, Seconds limit);
  Vec2 PointOf(const std::string& name);
  bool TakeFromLog(std::string_view text);

  std::mutex _logMutex;
  /// The entries after the one that was last waited for.
  std::vector<std::string> _log;
  Player _player;
};

}  // namespace miravo
