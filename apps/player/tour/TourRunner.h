#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/base/Log.h"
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

  /// A player of its own, for a caller that goes on from where a tour leaves it. The module's log
  /// goes to standard error from `echoFrom` up; all of it reaches the tour's log-waits.
  explicit TourRunner(const Options& options, LogLevel echoFrom = LogLevel::Info);

  /// Plays the steps on this runner's player, as `Run` does.
  bool Play(const Tour& tour);
  Player& GetPlayer() { return _player; }

 private:
  using Action = std::function<void(TourRunner&)>;

  /// Throws, with the line, for a malformed step.
  static std::vector<Action> Compile(const Tour& tour);
  static Action Compile(const TourStep& step);
  bool Play(const Tour& tour, const std::vector<Action>& actions);
  void ReportFailure(const TourStep& step, const std::exception& error);

  void Wait(std::string name, std::optional<Seconds> limit);
  void WaitUntilGone(std::string name, std::optional<Seconds> limit);
  void WaitForLog(std::string text, std::optional<Seconds> limit);
  void Frames(int count);
  void Screenshot(std::string file);
  void Tree();
  void Tap(std::string name);
  void Drag(std::string name, float right, float up);
  /// Fingers along the top edge of the screen, above the safe area, all down at once for a few
  /// frames and then lifted together.
  void Touches(int count);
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
  void SetTimeScale(float factor);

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
