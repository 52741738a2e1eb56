#include "player/tour/Monkey.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <numbers>
#include <random>
#include <set>
#include <thread>

#include "hostbridge/messaging/MessageJson.h"
#include "hostbridge/messaging/NativeMessageConstants.h"
#include "platform/core/base/Base64.h"
#include "platform/core/base/Enums.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/widgets/controls/EventTrigger.h"
#include "platform/widgets/controls/Selectable.h"
#include "platform/widgets/gestures/SelectByFinger.h"
#include "platform/widgets/input/Input.h"
#include "platform/widgets/input/Key.h"
#include "player/Player.h"
#include "player/camera/Park.h"
#include "player/tour/ObjectNames.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define MIRAVO_MONKEY_DEATH_CALLBACK 1
#endif
#endif

namespace miravo {
namespace {

using Clock = std::chrono::steady_clock;
using Incoming = NativeMessageConstants::Incoming;

/// Under the sanitizers a frame of the module takes a few tens of milliseconds; one that takes
/// this long is stuck.
constexpr auto kFrameBound = std::chrono::seconds(10);
/// As in a tour's waits, so that transfers on their threads keep pace with headless frames.
constexpr auto kLeastFrame = std::chrono::milliseconds(1);
constexpr Seconds kFirstLandingBound{120};
constexpr Seconds kBackBound{60};
constexpr size_t kTrailLength = 30;
/// The module's own entries, of every level, that a failure prints after the steps.
constexpr size_t kLogLength = 60;
constexpr int kProgressEvery = 1000;
constexpr int kMostFingers = 5;

constexpr std::string_view kWorlds[] = {
    "magic", "posters", "venue", "collectibles", "tundrel1stAnniversary", "game"};
constexpr std::string_view kLanguages[] = {"en-US", "zh-HK", "zh-CN", "ja", "ko"};
constexpr Key kKeys[] = {Key::Equals, Key::P,     Key::Q,         Key::E,      Key::D,
                         Key::Escape, Key::Enter, Key::Backspace, Key::Delete, Key::Left,
                         Key::Right,  Key::Up,    Key::Down,      Key::W,      Key::S,
                         Key::A,      Key::Space, Key::Digit7};
constexpr std::string_view kTexts[] = {"Lumi",     "a",
                                       "  ",       "林中燈籠",
                                       "ランタン", "등불",
                                       "🏮✨",     "'; DROP TABLE",
                                       "\t\n",     "1234567890123456789012345678"};
/// What the module logs as an error by design however the visitor gets there: a second request to
/// the host while the first awaits its reply is not sent, and its caller shares the first reply;
/// every dialog writes its message to the log at error level as it opens.
constexpr std::string_view kErrorsByDesign[] = {"Duplicate message to native with action ",
                                                "[ErrorUIPanel] Setup: "};
/// The names of the controls by which a visitor backs out of where they are.
constexpr std::string_view kWayBack[] = {"Back", "Close", "No", "Retry", "Retake", "Cancel"};

/// The numbers of one step. The engine's sequence is fixed by the standard, and the reductions
/// here are our own, so a seed gives the same steps with any library.
class Dice {
 public:
  Dice(uint64_t seed, int step)
      : _engine(seed ^ (static_cast<uint64_t>(step) * 0x9E3779B97F4A7C15ULL)) {}

  /// From 0 to count - 1; 0 for none.
  size_t Below(size_t count) { return count == 0 ? 0 : static_cast<size_t>(_engine() % count); }
  int Between(int low, int high) {
    return low + static_cast<int>(Below(static_cast<size_t>(high - low) + 1));
  }
  float Between(float low, float high) {
    return low + (high - low) * static_cast<float>(_engine() >> 40) / static_cast<float>(1 << 24);
  }
  bool Chance(float probability) { return Between(0.0f, 1.0f) < probability; }
  template <class T, size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(N)];
  }

 private:
  std::mt19937_64 _engine;
};

/// With an id of its own step's, not a random one, so that runs of a seed stay the same.
std::string Envelope(std::string_view action, std::string value, int step) {
  return MessageJson(std::string(action), std::move(value), fmt::format("monkey{}", step), 0, 0)
      .ToJson();
}

bool IsOnScreen(Vec2 point) { return Rect::Between({}, AppWide<Screen>().Size()).Contains(point); }

bool EndsWith(const SceneObject& object, std::string_view ending) {
  return object.Name().ends_with(ending);
}

/// A landing page or a lens view: where a visitor can be said to be somewhere.
std::optional<std::string> WhereTheVisitorIs() {
  for (const auto& object : AppWide<SceneManager>().ActiveObjects()) {
    if (EndsWith(*object, "LandingPage.prefab") || EndsWith(*object, "LensViewPage.prefab")) {
      return object->Name();
    }
  }
  return std::nullopt;
}

struct Target {
  std::string path;
  Vec2 point;
};

/// The active objects on screen that something in them would answer a finger.
std::vector<Target> Targets(bool isForDrags) {
  std::vector<Target> targets;
  for (const auto& object : AppWide<SceneManager>().ActiveObjects()) {
    bool answers = false;
    if (isForDrags) {
      answers = object->GetComponent<IDragHandler>() != nullptr;
    } else {
      const auto control = object->GetComponent<Selectable>();
      answers = (control && control->AcceptsInput()) || object->GetComponent<EventTrigger>() ||
                object->GetComponent<FingerSelectable>();
    }
    if (!answers) continue;
    const auto point = ScreenPointOf(*object);
    if (point && IsOnScreen(*point)) targets.push_back({object->Path(), *point});
  }
  return targets;
}

class MonkeyRun;
/// The run in progress, for the sanitizers' last words: they call a plain function.
std::atomic<MonkeyRun*> theRun{nullptr};

class MonkeyRun {
 public:
  MonkeyRun(const MonkeyChoice& choice, const Options& options)
      : _choice(choice), _player(options, [this](LogLevel level, std::string_view message) {
          OnLog(level, message);
        }) {
    theRun = this;
#ifdef MIRAVO_MONKEY_DEATH_CALLBACK
    __sanitizer_set_death_callback([] {
      if (MonkeyRun* const run = theRun) run->PrintTrail("The process is dying");
    });
#endif
    _watchdog = std::thread([this] { Watch(); });
  }

  ~MonkeyRun() {
    {
      const std::scoped_lock lock(_mutex);
      _isOver = true;
    }
    _wake.notify_all();
    _watchdog.join();
#ifdef MIRAVO_MONKEY_DEATH_CALLBACK
    __sanitizer_set_death_callback(nullptr);
#endif
    theRun = nullptr;
  }

  MonkeyRun(const MonkeyRun&) = delete;
  MonkeyRun& operator=(const MonkeyRun&) = delete;

  bool Play() {
    fmt::print("monkey: seed {}, {} steps\n", _choice.seed, _choice.steps);
    std::fflush(stdout);
    Note(0, "waiting for the first landing page");
    const bool isModule = _player.Host() != nullptr;
    if (isModule && !RunUntil([] { return WhereTheVisitorIs().has_value(); }, kFirstLandingBound)) {
      Fail(fmt::format("No landing page showed within {} s of the start.",
                       kFirstLandingBound.count()));
    }
    for (int step = 1; step <= _choice.steps && !_failure; ++step) {
      Dice dice(_choice.seed, step);
      _isBadInput = false;
      NotePages();
      PlayStep(step, dice);
      if (step % kProgressEvery == 0) {
        fmt::print("monkey: step {} of {}\n", step, _choice.steps);
        std::fflush(stdout);
      }
    }
    if (!_failure && isModule) ComeBack();
    fmt::print("monkey: {} frames in {:.0f} s\n", _frames,
               std::chrono::duration<double>(Clock::now() - _started).count());
    if (_failure) {
      PrintTrail(*_failure);
      return false;
    }
    PrintSummary();
    return true;
  }

  void PrintTrail(std::string_view why) {
    // The dying thread may be the one that holds the lock; then the trail is as it stands.
    std::unique_lock lock(_mutex, std::try_to_lock);
    std::fprintf(stderr, "\nmonkey: %.*s\n", static_cast<int>(why.size()), why.data());
    std::fprintf(stderr, "monkey: seed %llu, at step %d of %d; to repeat it:\n",
                 static_cast<unsigned long long>(_choice.seed), _step.load(), _choice.steps);
    std::fprintf(stderr, "  miravo-player --headless --monkey %llu %d (and the same options)\n",
                 static_cast<unsigned long long>(_choice.seed), _step.load());
    std::fprintf(stderr, "monkey: the last steps:\n");
    for (const std::string& line : _trail) std::fprintf(stderr, "  %s\n", line.c_str());
    std::fprintf(stderr, "monkey: the module's last log entries:\n");
    for (const std::string& line : _recentLog) std::fprintf(stderr, "  %s\n", line.c_str());
    std::fflush(stderr);
  }

 private:
  void PlayStep(int step, Dice& dice) {
    const int roll = dice.Between(0, 99);
    if (roll < 40) return TapControl(step, dice);
    if (roll < 47) return TapAnywhere(step, dice);
    if (roll < 61) return Drag(step, dice);
    if (roll < 69) return PressKey(step, dice);
    if (roll < 71) return Type(step, dice);
    if (roll < 73) return Fingers(step, dice);
    if (roll < 83) return Wait(step, dice);
    if (roll < 86) return Background(step, dice);
    if (roll < 91) return Walk(step, dice);
    // A scene of the player's own has no module to talk to.
    if (!_player.Host()) return Wait(step, dice);
    if (roll < 97) return GoodHostMessage(step, dice);
    return BadHostMessage(step, dice);
  }

  void TapControl(int step, Dice& dice) {
    const auto targets = Targets(false);
    if (targets.empty()) return TapAnywhere(step, dice);
    const Target& target = targets[dice.Below(targets.size())];
    Note(step,
         fmt::format("tap {} at ({:.0f}, {:.0f})", target.path, target.point.x, target.point.y));
    Tap(target.point, dice);
  }

  void TapAnywhere(int step, Dice& dice) {
    const Vec2 point = RandomPoint(dice);
    Note(step, fmt::format("tap ({:.0f}, {:.0f})", point.x, point.y));
    Tap(point, dice);
  }

  void Tap(Vec2 point, Dice& dice) {
    const int held = dice.Chance(0.03f) ? dice.Between(20, 40) : dice.Between(1, 3);
    AppWide<Input>().Touch(0, TouchPhase::Began, point);
    Frames(held);
    AppWide<Input>().Touch(0, TouchPhase::Ended, point);
    Frames(1);
  }

  void Drag(int step, Dice& dice) {
    const auto targets = Targets(true);
    const bool onTarget = !targets.empty() && dice.Chance(0.7f);
    const Target from =
        onTarget ? targets[dice.Below(targets.size())] : Target{"", RandomPoint(dice)};
    const Vec2 way(dice.Between(-500.0f, 500.0f), dice.Between(-700.0f, 700.0f));
    const int frames = dice.Between(3, 12);
    Note(step, fmt::format("drag {}({:.0f}, {:.0f}) by ({:.0f}, {:.0f}) in {} frames", from.path,
                           from.point.x, from.point.y, way.x, way.y, frames));
    for (int frame = 0; frame <= frames; ++frame) {
      const float along = static_cast<float>(frame) / static_cast<float>(frames);
      AppWide<Input>().Touch(0, frame == 0 ? TouchPhase::Began : TouchPhase::Moved,
                             from.point + way * along);
      Frames(1);
    }
    AppWide<Input>().Touch(0, TouchPhase::Ended, from.point + way);
    Frames(1);
  }

  void PressKey(int step, Dice& dice) {
    const Key key = dice.Pick(kKeys);
    const int held = dice.Between(1, 3);
    Note(step, fmt::format("key {}", EnumName(key)));
    AppWide<Input>().KeyDown(key);
    Frames(held);
    AppWide<Input>().KeyUp(key);
    Frames(1);
  }

  void Type(int step, Dice& dice) {
    const std::string_view text = dice.Pick(kTexts);
    Note(step, fmt::format("type '{}'", text));
    AppWide<Input>().TypeText(std::string(text));
    Frames(1);
  }

  void Fingers(int step, Dice& dice) {
    const int count = dice.Chance(0.5f) ? 3 : dice.Between(2, kMostFingers);
    const int held = dice.Between(1, 4);
    std::vector<Vec2> points;
    points.reserve(static_cast<size_t>(count));
    for (int finger = 0; finger < count; ++finger) points.push_back(RandomPoint(dice));
    Note(step, fmt::format("{} fingers for {} frames", count, held));
    for (int finger = 0; finger < count; ++finger) {
      AppWide<Input>().Touch(finger, TouchPhase::Began, points[static_cast<size_t>(finger)]);
    }
    Frames(held);
    for (int finger = 0; finger < count; ++finger) {
      AppWide<Input>().Touch(finger, TouchPhase::Ended, points[static_cast<size_t>(finger)]);
    }
    Frames(1);
  }

  void Wait(int step, Dice& dice) {
    const int frames = dice.Chance(0.1f) ? dice.Between(30, 60) : dice.Between(1, 12);
    Note(step, fmt::format("frames {}", frames));
    Frames(frames);
  }

  void Background(int step, Dice& dice) {
    const int frames = dice.Between(0, 20);
    Note(step, fmt::format("pause for {} frames, resume", frames));
    AppWide<FrameLoop>().SetPaused(true);
    Frames(frames);
    AppWide<FrameLoop>().SetPaused(false);
    Frames(1);
  }

  /// In front of one of the posters, or anywhere on the plaza looking anywhere.
  void Walk(int step, Dice& dice) {
    Park* const park = _player.Park();
    const auto posters = Park::Posters();
    const ParkPoster& poster = posters[dice.Below(posters.size())];
    const bool toPoster = dice.Chance(0.6f);
    const float distance = dice.Between(1.0f, 3.0f);
    const float turn = dice.Between(-25.0f, 25.0f);
    const float radians = poster.yaw * std::numbers::pi_v<float> / 180;
    Vec3 eye(dice.Between(-7.0f, 7.0f), 1.6f, dice.Between(-7.0f, 7.0f));
    float yaw = dice.Between(-180.0f, 180.0f);
    float pitch = dice.Between(-20.0f, 60.0f);
    if (toPoster) {
      eye = poster.centre - Vec3(std::sin(radians), 0, std::cos(radians)) * distance;
      eye.y = 1.6f;
      yaw = poster.yaw + turn * 0.3f;
      pitch = dice.Between(-5.0f, 5.0f);
    }
    if (!park) return Wait(step, dice);
    Note(step, fmt::format("stand {:.2f} {:.2f} {:.2f} {:.1f} {:.1f}{}", eye.x, eye.y, eye.z, yaw,
                           pitch, toPoster ? fmt::format(" before {}", poster.name) : ""));
    park->Walker().Stand(eye, yaw, pitch);
    Frames(dice.Between(5, 30));
  }

  void GoodHostMessage(int step, Dice& dice) {
    const std::string messages[] = {
        Envelope(Incoming::AppLanguage, std::string(dice.Pick(kLanguages)), step),
        Envelope(Incoming::CdnUrl, _player.CdnEndpoint(), step),
        Envelope(Incoming::AccountType, dice.Chance(0.5f) ? "Logged_In" : "Guest", step),
        Envelope(Incoming::ArWorld, std::string(dice.Pick(kWorlds)), step),
        Envelope(Incoming::ResumeApplication, "", step),
        Envelope(Incoming::AbortDownload, "", step),
        Envelope(Incoming::LoadStartScene, "", step),
        Envelope(Incoming::SetIsLoggedIn, dice.Chance(0.5f) ? "True" : "False", step),
        Envelope(Incoming::SetLoginResponse, R"({"code":"200","token":"monkey"})", step),
    };
    const std::string& message = messages[dice.Below(std::size(messages))];
    SendHost(step, message, dice);
    // By now the known world has taken the unknown one's place, which can no longer be looked for.
    if (message.find(Incoming::ArWorld) != std::string::npos) _isWorldUnknown = false;
  }

  /// What draws an error by design: what a faulty host might send, which the module refuses or
  /// logs before it goes on, a reply that no request awaits, and a login that the host refused.
  void BadHostMessage(int step, Dice& dice) {
    const std::string good = Envelope(Incoming::ArWorld, "magic", step);
    const std::string unknownWorld = Envelope(Incoming::ArWorld, "nowhere", step);
    const std::string collectibles = EncodeBase64(
        R"({"collectibles": [{"name": "Lantern Festival", "type": "badge", "metadata": {}}]})");
    const std::string messages[] = {
        Envelope(Incoming::SetCollectibleConfig, collectibles, step),
        Envelope(Incoming::GetBaiduMapPermissionStatus, "true", step),
        Envelope(Incoming::Location, "22.31,114.04", step),
        Envelope(Incoming::SetLoginResponse, R"({"code":"401"})", step),
        Envelope("SetSomethingNobodyKnows", "1", step),
        good.substr(0, dice.Below(good.size())),
        R"({"action":"SetArWorld","value":42,"messageId":"","index":0,"total":0})",
        R"({"action":5,"value":"","messageId":"","index":0,"total":0})",
        R"({"action":"SetArWorld","value":"magic","messageId":"m","index":"0","total":0})",
        R"([1, 2, 3])",
        R"(null)",
        "",
        unknownWorld,
        Envelope(Incoming::AppLanguage, "xx-YY", step),
        Envelope(Incoming::AccountType, "Nobody", step),
        Envelope(Incoming::SetLoginResponse, "{", step),
        Envelope(Incoming::SetLoginResponse, R"({"code":200,"token":["x"]})", step),
        Envelope(Incoming::SetCollectibleConfig, "%%% no base64 %%%", step),
        Envelope(Incoming::SetCollectibleConfig, EncodeBase64(R"({"collectibles": 7})"), step),
        Envelope(Incoming::NativeHttpApi, "not base64 either", step),
        Envelope(Incoming::Location, "north,south", step),
        Envelope(Incoming::SetIsLoggedIn, "maybe", step),
        MessageJson(std::string(Incoming::ArWorld), "mag", "piece", 3, 2).ToJson(),
        MessageJson(std::string(Incoming::ArWorld), "mag", "piece", 0, -1).ToJson(),
        MessageJson(std::string(Incoming::ArWorld), "mag", fmt::format("half{}", step), 0, 2)
            .ToJson(),
    };
    _isBadInput = true;
    const std::string& message = messages[dice.Below(std::size(messages))];
    // The module keeps the world that the host chose, and the next start says that it knows none
    // of that name.
    if (message == unknownWorld) _isWorldUnknown = true;
    SendHost(step, message, dice);
  }

  void SendHost(int step, const std::string& message, Dice& dice) {
    Note(step, fmt::format("host {}", message));
    for (const auto& [request, reply] : NativeMessageConstants::AwaitableMessages) {
      if (message.find(fmt::format(R"("action":"{}")", reply)) == std::string::npos) continue;
      const std::scoped_lock lock(_mutex);
      _repliesSent.insert(std::string(reply));
    }
    try {
      _player.SendHostMessage(message);
    } catch (const Error& error) {
      // The receiver refuses what is no envelope to the host that sent it, which is right.
      Note(step, fmt::format("  refused: {}", error.what()));
    }
    Frames(dice.Between(1, 6));
  }

  /// The visitor backs out; if that does not bring a landing page or a lens view, the host app
  /// opens the module again, and at last restarts it.
  void ComeBack() {
    const int step = _choice.steps + 1;
    AppWide<FrameLoop>().SetPaused(false);
    for (int finger = 0; finger < kMostFingers; ++finger) {
      AppWide<Input>().Touch(finger, TouchPhase::Ended, {});
    }
    Frames(30);
    for (int attempt = 0; attempt < 20; ++attempt) {
      if (const auto where = WhereTheVisitorIs()) {
        fmt::print("monkey: back at {} after {} taps\n", *where, attempt);
        return;
      }
      const auto way = WayBack();
      if (!way) break;
      Note(step, fmt::format("back: tap {}", way->path));
      AppWide<Input>().Touch(0, TouchPhase::Began, way->point);
      Frames(2);
      AppWide<Input>().Touch(0, TouchPhase::Ended, way->point);
      RunUntil([] { return WhereTheVisitorIs().has_value(); }, Seconds(3));
    }
    if (WhereTheVisitorIs()) return;
    Note(step, "back: the host sends LoadStartScene");
    _player.SendHostMessage(Envelope(Incoming::LoadStartScene, "", step));
    if (RunUntil([] { return WhereTheVisitorIs().has_value(); }, kBackBound)) {
      fmt::print("monkey: back at {} only after the host restarted the module\n",
                 WhereTheVisitorIs().value_or(""));
      return;
    }
    Fail(
        fmt::format("Neither the visitor nor the host's restart brought back a landing page or a "
                    "lens view within {} s.",
                    kBackBound.count()));
  }

  /// The host's own home page's button, or the topmost control that backs or closes.
  std::optional<Target> WayBack() {
    std::optional<Target> found;
    for (const Target& target : Targets(false)) {
      const std::string_view name = Split(target.path, '/').back();
      if (target.path.ends_with("HostHome/Safe/Page/Card/Open")) return target;
      if (std::ranges::any_of(kWayBack, [&](auto word) { return name.find(word) == 0; })) {
        found = target;
      }
    }
    return found;
  }

  Vec2 RandomPoint(Dice& dice) {
    const Vec2 size = AppWide<Screen>().Size();
    return {dice.Between(0.0f, size.x - 1), dice.Between(0.0f, size.y - 1)};
  }

  bool RunUntil(const std::function<bool()>& condition, Seconds limit) {
    for (const Seconds end = _player.Elapsed() + limit; !condition();) {
      if (_player.Elapsed() >= end || _failure) return false;
      Frames(1);
    }
    return true;
  }

  void Frames(int count) {
    for (int frame = 0; frame < count && !_failure; ++frame) {
      const auto start = Clock::now();
      {
        const std::scoped_lock lock(_mutex);
        _frameStart = start;
      }
      const bool isOpen = _player.RunFrame();
      ++_frames;
      const auto took = Clock::now() - start;
      {
        const std::scoped_lock lock(_mutex);
        _frameStart.reset();
      }
      if (!isOpen) Fail("The window was closed.");
      if (took > kFrameBound) {
        Fail(fmt::format("A frame took {:.1f} s.", std::chrono::duration<double>(took).count()));
      }
      if (const auto error = TakeError()) Fail(*error);
      std::this_thread::sleep_until(start + kLeastFrame);
    }
  }

  void Note(int step, std::string line) {
    _step = step;
    std::string entry = fmt::format("{}: {}", step, line);
    // FNV-1a, so that two runs can be compared by one number.
    for (const char c : entry) {
      _digest = (_digest ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    }
    const std::scoped_lock lock(_mutex);
    _trail.push_back(std::move(entry));
    if (_trail.size() > kTrailLength) _trail.pop_front();
  }

  bool Fail(std::string why) {
    if (!_failure) _failure = std::move(why);
    return false;
  }

  /// Any thread.
  void OnLog(LogLevel level, std::string_view message) {
    const bool isError = level == LogLevel::Error || level == LogLevel::Exception;
    if (isError) Log::WriteToStandardError(level, message);
    const std::scoped_lock lock(_mutex);
    const std::string line(message.substr(0, message.find('\n')));
    constexpr std::string_view kLevels[] = {"info", "warning", "error", "exception"};
    _recentLog.push_back(fmt::format("[{}] {}", kLevels[static_cast<int>(level)], line));
    if (_recentLog.size() > kLogLength) _recentLog.pop_front();
    if (!isError) return;
    const bool isByDesign = std::ranges::any_of(
        kErrorsByDesign, [&](std::string_view text) { return line.starts_with(text); });
    // A reply of the run's own may take the place of the host's, which then comes unawaited.
    const bool isDisplacedReply = std::ranges::any_of(_repliesSent, [&](const std::string& action) {
      return line == "ArgumentError: Unknown message action " + action;
    });
    const bool isUnknownWorld =
        _isWorldUnknown && line == "VantorEntryId : nowhere is not found in bookShelfConfig";
    if (_isBadInput || isByDesign || isDisplacedReply || isUnknownWorld) {
      ++_expectedErrors[line];
      return;
    }
    if (!_error) _error = fmt::format("The module logged an error: {}", line);
  }

  std::optional<std::string> TakeError() {
    const std::scoped_lock lock(_mutex);
    return std::exchange(_error, std::nullopt);
  }

  /// The pages on screen, so that a run can say how far it got.
  void NotePages() {
    for (const auto& object : AppWide<SceneManager>().ActiveObjects()) {
      if (EndsWith(*object, "Page.prefab")) _pagesSeen.insert(object->Name());
    }
  }

  void PrintSummary() {
    const std::scoped_lock lock(_mutex);
    fmt::print("monkey: seed {} held for {} steps, whose digest is {:016x}\n", _choice.seed,
               _choice.steps, _digest);
    std::string pages;
    for (const std::string& page : _pagesSeen) pages += (pages.empty() ? "" : ", ") + page;
    fmt::print("monkey: the pages it saw: {}\n", pages);
    if (_expectedErrors.empty()) return;
    fmt::print("monkey: errors logged by design or in answer to bad host messages:\n");
    for (const auto& [line, count] : _expectedErrors) fmt::print("  {} x {}\n", count, line);
  }

  /// On its own thread: a frame that never ends would leave nobody to report it.
  void Watch() {
    std::unique_lock lock(_mutex);
    while (!_wake.wait_for(lock, std::chrono::milliseconds(250), [this] { return _isOver; })) {
      if (!_frameStart || Clock::now() - *_frameStart < kFrameBound * 3) continue;
      lock.unlock();
      PrintTrail(
          fmt::format("A frame has not ended after {} s: the module is stuck.",
                      std::chrono::duration_cast<std::chrono::seconds>(kFrameBound * 3).count()));
      std::abort();
    }
  }

  MonkeyChoice _choice;

  /// Guards what the log's threads, the watchdog and the sanitizers read.
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::string> _trail;
  std::deque<std::string> _recentLog;
  std::optional<Clock::time_point> _frameStart;
  std::optional<std::string> _error;
  std::map<std::string, int> _expectedErrors;
  /// The reply actions that the run has sent in the host's place.
  std::set<std::string> _repliesSent;
  bool _isOver = false;

  std::atomic<int> _step{};
  std::atomic<bool> _isBadInput{false};
  /// From a world of a name that the bookshelf lacks until the host chooses a known one.
  std::atomic<bool> _isWorldUnknown{false};
  std::optional<std::string> _failure;
  std::set<std::string> _pagesSeen;
  uint64_t _digest = 0xCBF29CE484222325ULL;
  int64_t _frames = 0;
  Clock::time_point _started = Clock::now();

  // Last, since its log reaches the members above from the start.
  Player _player;
  std::thread _watchdog;
};

}  // namespace

bool Monkey::Run(const MonkeyChoice& choice, const Options& options) {
  MonkeyRun run(choice, options);
  return run.Play();
}

}  // namespace miravo
