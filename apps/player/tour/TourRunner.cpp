/*
 * Plays a tour against a player, one step after another. Compile first turns every step into a
 * function, so an unknown verb or a wrong number of arguments is thrown before any step has run.
 * Most steps then feed input or change state and run frames, so that the module gets to react
 * before the next step. A step fails by throwing; Play catches that, reports it and stops. Log
 * messages are collected under a lock as they arrive, and the steps that wait for one consume them
 * in order.
 */
#include "player/tour/TourRunner.h"

#include <fmt/format.h>

#include <chrono>
#include <thread>
#include <tuple>

#include "gameplay/collectible/ICollectibleNativeService.h"
#include "platform/core/base/DateTime.h"
#include "platform/core/loop/Clock.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/inject/Scopes.h"
#include "platform/render/Renderer.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/scene/SceneManager.h"
#include "platform/tracking/session/TrackingSession.h"
#include "platform/widgets/input/Input.h"
#include "player/camera/Park.h"
#include "player/phone/SimulatedJava.h"
#include "player/phone/SimulatedPhone.h"
#include "player/tour/ObjectNames.h"
#include "shell/lifecycle/AppLifeCycleManager.h"

namespace miravo {
namespace {

constexpr Seconds kDefaultWait{10};
constexpr std::chrono::milliseconds kLeastWaitFrame{1};
constexpr int kTapFrames = 2;
constexpr int kDragFrames = 12;
constexpr auto kFailureScreenshot = "tour-failure.png";

void Parse(const std::string& word, std::string& text) { text = word; }

template <class Number>
  requires std::is_arithmetic_v<Number>
void Parse(const std::string& word, Number& number) {
  // Infinity and NaN are refused too, because they would slip through range checks and time limits
  // later on.
  const auto parsed = ParseNumber<Number>(word);
  if (!parsed || !std::isfinite(*parsed)) {
    throw TourError(
        Format("'{0}' is not a {1}number.", word, std::is_integral_v<Number> ? "whole " : ""));
  }
  number = *parsed;
}

// Shows Bind which parameter may be left out: without a word it stays empty, and the step picks
// its own default.
void Parse(const std::string& word, std::optional<Seconds>& time) {
  double seconds = 0;
  Parse(word, seconds);
  time.emplace(seconds);
}

void Parse(const std::string& word, Key& key) {
  // Digits and the equals sign get the names that the enum uses: "7" becomes "Digit7" and "="
  // becomes "Equals". Other words are looked up as they are, in either case.
  const bool isDigit = ParseNumber<int>(word).has_value();
  const std::string name = word == "=" ? "Equals" : (isDigit ? "Digit" : "") + word;
  const auto parsed = ParseEnum<Key>(name, LetterCase::Ignored);
  if (!parsed) throw TourError(Format("There is no key '{0}'.", word));
  key = *parsed;
}

/// Parses the words as the method's parameters, of which an optional one may be left out.
template <class... Parameters>
auto Bind(void (TourRunner::*method)(Parameters...)) {
  return [method](const std::vector<std::string>& words) -> std::function<void(TourRunner&)> {
    // Counts the optional parameters at compile time. Wait has two parameters, one of them
    // optional, so one or two words fit, while none or three give a null function, which
    // Compile(step) turns into the usage message.
    const size_t optional = (std::is_same_v<Parameters, std::optional<Seconds>> + ... + 0);
    if (words.size() > sizeof...(Parameters) || words.size() + optional < sizeof...(Parameters)) {
      return nullptr;
    }
    std::tuple<Parameters...> arguments;
    auto word = words.begin();
    // The comma fold runs from left to right, so words go to parameters in order. For this reason
    // an optional parameter has to come after the required ones; left out in the middle, it would
    // take the next one's word.
    std::apply([&](auto&... each) { ((word != words.end() ? Parse(*word++, each) : void()), ...); },
               arguments);
    // Captures the parsed values by copy, as the words need not live as long as the action. The
    // runner is passed in at play time, so steps can be compiled before one exists.
    return [=](TourRunner& runner) {
      std::apply([&](const auto&... each) { (runner.*method)(each...); }, arguments);
    };
  };
}

}  // namespace

bool TourRunner::Run(const Tour& tour, const Options& options) {
  // Comes before the runner is made, so that a malformed tour throws without starting a player.
  const std::vector<Action> actions = Compile(tour);
  TourRunner runner(options);
  return runner.Play(tour, actions);
}

// Records every message, whatever its level, for WaitForLog; `echoFrom` only decides what is also
// printed. The function holds `this`, so the runner must stay at its address while the player
// lives. The lock pairs with the one in TakeFromLog.
TourRunner::TourRunner(const Options& options, LogLevel echoFrom)
    : _player(options, [this, echoFrom](LogLevel level, std::string_view message) {
        if (level >= echoFrom) Log::WriteToStandardError(level, message);
        const std::scoped_lock lock(_logMutex);
        _log.emplace_back(message);
      }) {}

bool TourRunner::Play(const Tour& tour) { return Play(tour, Compile(tour)); }

// Needs one action for each step, in the same order, since a failure at an index is reported with
// the step at that index. A tour without steps holds and runs no frame.
bool TourRunner::Play(const Tour& tour, const std::vector<Action>& actions) {
  for (size_t index = 0; index < actions.size(); ++index) {
    try {
      // Gives the scene one frame before the first step looks at it. It is inside the try, so a
      // failure here is reported under the first step.
      if (index == 0) Frames(1);
      actions[index](*this);
    } catch (const std::exception& error) {
      ReportFailure(tour.steps[index], error);
      return false;
    }
  }
  return true;
}

std::vector<TourRunner::Action> TourRunner::Compile(const Tour& tour) {
  std::vector<Action> actions;
  for (const TourStep& step : tour.steps) {
    try {
      actions.push_back(Compile(step));
    } catch (const TourError& error) {
      // Puts the place in front, as the inner Compile knows only the step: "visit.tour:12: tap"
      // and, below it, how the step is written.
      throw TourError(Format("{0}\n  {1}", step.place, error.what()));
    }
  }
  return actions;
}

// Checks what can be known without a player: the verb, the number of arguments and their types.
// Values that a method judges itself, such as the range of a time scale or the first word of
// `expect`, fail only when the step is played.
TourRunner::Action TourRunner::Compile(const TourStep& step) {
  // The first word of each usage text is also the key for the lookup below, so a verb and its help
  // cannot drift apart. A new step needs a row here and a method whose parameter types have a
  // Parse overload.
  const std::pair<std::string_view, std::function<Action(const std::vector<std::string>&)>>
      verbs[] = {
          {"wait NAME [SECONDS]", Bind(&TourRunner::Wait)},
          {"wait-gone NAME [SECONDS]", Bind(&TourRunner::WaitUntilGone)},
          {"wait-log TEXT [SECONDS]", Bind(&TourRunner::WaitForLog)},
          {"frames N", Bind(&TourRunner::Frames)},
          {"screenshot FILE", Bind(&TourRunner::Screenshot)},
          {"tree", Bind(&TourRunner::Tree)},
          {"tap NAME", Bind(&TourRunner::Tap)},
          {"drag NAME DX DY", Bind(&TourRunner::Drag)},
          {"touches N", Bind(&TourRunner::Touches)},
          {"key KEY", Bind(&TourRunner::PressKey)},
          {"type TEXT", Bind(&TourRunner::Type)},
          {"host JSON", Bind(&TourRunner::Host)},
          {"switch ID", Bind(&TourRunner::SwitchStorybook)},
          {"collect NAME", Bind(&TourRunner::Collect)},
          {"pause", Bind(&TourRunner::Pause)},
          {"resume", Bind(&TourRunner::Resume)},
          {"stand X Y Z YAW PITCH", Bind(&TourRunner::Stand)},
          {"park-time DATE-TIME", Bind(&TourRunner::SetParkTime)},
          {"time-scale FACTOR", Bind(&TourRunner::SetTimeScale)},
          {"expect torch|session|gallery|files VALUE", Bind(&TourRunner::Expect)},
      };
  // Handled apart from the table because its optional argument is text, and Bind lets only a time
  // be left out.
  if (step.verb == "open-module") {
    if (step.arguments.size() > 1) throw TourError("The step is written: open-module [ID]");
    std::optional<std::string> world;
    if (!step.arguments.empty()) world = step.arguments.front();
    return [world](TourRunner& runner) { runner.OpenModule(world); };
  }
  if (step.verb == "server") {
    if (step.arguments.empty() || step.arguments.size() > 2) {
      throw TourError("The step is written: server serve|fail|stall [PATH-PART]");
    }
    try {
      // The mood is parsed while the lambda is made, not when it runs, so that a bad word is
      // caught here as a malformed step.
      return [mood = ContentServer::ParseMood(step.arguments.front()),
              part = step.arguments.size() == 2 ? step.arguments.back() : std::string()](
                 TourRunner& runner) { runner.SetServerMood(mood, part); };
    } catch (const ArgumentError& error) {
      throw TourError(error.what());
    }
  }
  if (step.verb == "phone") {
    try {
      return [command = SimulatedPhone::Compile(step.arguments)](TourRunner& runner) {
        command(AppWide<SimulatedPhone>());
        runner.Frames(1);
      };
    } catch (const ArgumentError& error) {
      throw TourError(error.what());
    }
  }
  for (const auto& [usage, bind] : verbs) {
    if (Split(usage, ' ').front() != step.verb) continue;
    // An empty action means that the number of words did not fit. Words of the wrong type have
    // already thrown from Parse with their own message.
    if (Action action = bind(step.arguments)) return action;
    throw TourError(Format("The step is written: {0}", usage));
  }
  throw TourError(Format("There is no step '{0}'; --help lists them.", step.verb));
}

// Suggests names near the step's first argument, which helps most when that argument is an
// object's name.
void TourRunner::ReportFailure(const TourStep& step, const std::exception& error) {
  fmt::print(stderr, "{}\n  {}\n", step.place, error.what());
  const std::string like = step.arguments.empty() ? "" : step.arguments.front();
  fmt::print(stderr, "  The nearest names on screen:\n");
  for (const std::string& path : NearestNames(like)) fmt::print(stderr, "    {}\n", path);
  // Screenshot can throw as well, for instance when the file cannot be written, so it goes through
  // LogFailureOf and comes last, after the text is out.
  LogFailureOf([this] { Screenshot(kFailureScreenshot); });
}

// The object only has to be active, not on screen; Tap and Drag check that for themselves. If it
// is there already, no frame runs.
void TourRunner::Wait(std::string name, std::optional<Seconds> limit) {
  const Seconds time = limit.value_or(kDefaultWait);
  if (RunUntil([&] { return !ObjectsNamed(name).empty(); }, time)) return;
  throw TourError(Format("No active object was named '{0}' within {1} s.", name, time.count()));
}

// An object that has not appeared yet counts as gone, so a tour should wait for it first.
void TourRunner::WaitUntilGone(std::string name, std::optional<Seconds> limit) {
  const Seconds time = limit.value_or(kDefaultWait);
  if (RunUntil([&] { return ObjectsNamed(name).empty(); }, time)) return;
  throw TourError(
      Format("An active object was still named '{0}' after {1} s.", name, time.count()));
}

// Also finds a message logged before this step, as long as no earlier wait-log has consumed it.
void TourRunner::WaitForLog(std::string text, std::optional<Seconds> limit) {
  const Seconds time = limit.value_or(kDefaultWait);
  if (RunUntil([&] { return TakeFromLog(text); }, time)) return;
  throw TourError(Format("'{0}' was not logged within {1} s.", text, time.count()));
}

// The other steps run their frames through here, so a closed window ends the tour whichever step
// is playing. A count of zero or less runs none.
void TourRunner::Frames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    if (!_player.RunFrame()) throw TourError("The window was closed.");
  }
}

void TourRunner::Screenshot(std::string file) {
  // Made absolute first, because a bare name such as "shot.png" has an empty parent path, which is
  // no folder to create.
  const auto path = std::filesystem::absolute(file);
  std::filesystem::create_directories(path.parent_path());
  WritePng(AppWide<Renderer>().ReadScreen(), path);
  fmt::print("Screenshot: {}\n", path.string());
}

void TourRunner::Tree() { fmt::print("{}", DescribeTree()); }

void TourRunner::Tap(std::string name) {
  // Taken once, so the finger lifts where it went down even if the object moves in between.
  const Vec2 point = PointOf(name);
  AppWide<Input>().Touch(0, TouchPhase::Began, point);
  Frames(kTapFrames);
  AppWide<Input>().Touch(0, TouchPhase::Ended, point);
  // The release needs a frame of its own, or the next step would act before the module has handled
  // it.
  Frames(1);
}

void TourRunner::Drag(std::string name, float right, float up) {
  const Vec2 from = PointOf(name);
  const Vec2 to = from + Vec2(right, up);
  // Counts both ends: frame 0 puts the finger down at the start, frames 1 to 12 move it, and the
  // twelfth reaches the target exactly. With DX 120 it moves 10 a frame. Only the start has to be
  // on the screen.
  for (int frame = 0; frame <= kDragFrames; ++frame) {
    AppWide<Input>().Touch(0, frame == 0 ? TouchPhase::Began : TouchPhase::Moved,
                           glm::mix(from, to, static_cast<float>(frame) / kDragFrames));
    Frames(1);
  }
  AppWide<Input>().Touch(0, TouchPhase::Ended, to);
  Frames(1);
}

void TourRunner::Touches(int count) {
  constexpr int kMostFingers = 10;
  if (count < 1 || count > kMostFingers) {
    throw TourError(Format("A hand puts 1 to {0} fingers down, not {1}.", kMostFingers, count));
  }
  const Vec2 size = AppWide<Screen>().Size();
  std::vector<Vec2> points;
  points.reserve(static_cast<size_t>(count));
  for (int finger = 0; finger < count; ++finger) {
    // Spreads the fingers evenly and off both edges: three on a screen 800 wide land at 200, 400
    // and 600.
    points.emplace_back(size.x * static_cast<float>(finger + 1) / static_cast<float>(count + 1),
                        size.y * 0.985f);
  }
  // All fingers go down before a frame runs, each with its own number, so the module sees them
  // together and not as a row of taps.
  for (int finger = 0; finger < count; ++finger) {
    AppWide<Input>().Touch(finger, TouchPhase::Began, points[static_cast<size_t>(finger)]);
  }
  Frames(kTapFrames);
  for (int finger = 0; finger < count; ++finger) {
    AppWide<Input>().Touch(finger, TouchPhase::Ended, points[static_cast<size_t>(finger)]);
  }
  Frames(1);
}

void TourRunner::PressKey(Key key) {
  AppWide<Input>().KeyDown(key);
  // Down and up fall in different frames; a key pressed and released within one could go unnoticed
  // by code that looks once a frame.
  Frames(1);
  AppWide<Input>().KeyUp(key);
  Frames(1);
}

void TourRunner::Type(std::string text) {
  AppWide<Input>().TypeText(std::move(text));
  Frames(1);
}

void TourRunner::Host(std::string message) {
  try {
    _player.SendHostMessage(message);
  } catch (const Error& error) {
    throw TourError(error.what());
  }
  Frames(1);
}

void TourRunner::OpenModule(const std::optional<std::string>& world) {
  HostPart* const host = _player.Host();
  if (!host) throw TourError("The player shows a scene of its own, not the module.");
  host->OpenModule(world);
  Frames(1);
}

void TourRunner::SetServerMood(ServerMood mood, std::string pathPart) {
  ContentServer* const server = _player.Server();
  if (!server) throw TourError("The player serves no content: --cdn names another server.");
  server->SetMood(mood, std::move(pathPart));
  Frames(1);
}

// Looks the container up at each call instead of keeping it, since a switch can replace the
// storybook. The result may be null, either for want of a Context or of the service, so callers
// must check it.
template <class T>
Ref<T> TourRunner::FromStorybook() {
  const auto context = AppWide<SceneManager>().SceneRoot().GetComponentInChildren<Context>();
  return context ? context->GetContainer()->TryResolve<T>() : nullptr;
}

void TourRunner::SwitchStorybook(std::string entryId) {
  const auto lifecycle = FromStorybook<AppLifeCycleManager>();
  if (!lifecycle) throw TourError("No storybook runs, so there is none to switch from.");
  // Starts the switch without waiting for its end. A tour has to follow it with a wait for
  // something that the new storybook shows.
  lifecycle->NavigateToStoryBook(std::move(entryId)).Forget();
  Frames(1);
}

void TourRunner::Collect(std::string name) {
  const auto collectibles = FromStorybook<ICollectibleNativeService>();
  if (!collectibles) throw TourError("The running storybook has no collectibles.");
  // Does not wait for the request either; one frame later the step is done, whatever becomes of
  // the answer.
  collectibles->PostCollectiblesRequest(std::move(name), "badge").Forget();
  Frames(1);
}

// Looks once and does not wait, so a change that takes time needs a wait step before it. Values
// are compared as text: "3" matches three files, "03" does not.
void TourRunner::Expect(std::string what, std::string value) {
  std::string actual;
  if (what == "torch") {
    const auto& cameras = AppWide<SimulatedPhone>().Java().cameras;
    actual = std::ranges::any_of(cameras, &SimulatedJava::TorchCamera::isTorchOn) ? "on" : "off";
  } else if (what == "session") {
    actual = AppWide<TrackingSession>().IsRunning() ? "on" : "off";
  } else if (what == "gallery" || what == "files") {
    const std::filesystem::path folder = what == "gallery"
                                             ? AppWide<SimulatedPhone>().GalleryFolder()
                                             : AppWide<Phone>().persistentDataPath;
    int files = 0;
    // A folder that does not exist yet counts as holding 0 files; iterating over it would throw.
    if (std::filesystem::exists(folder)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Adds 1 for a regular file and 0 for a folder, so subfolders are searched but not
        // counted.
        files += entry.is_regular_file();
      }
    }
    actual = std::to_string(files);
  } else {
    throw TourError("The step is written: expect torch|session|gallery|files VALUE");
  }
  if (actual != value) {
    throw TourError(Format("Expected the {0} to be {1}, and it is {2}.", what, value, actual));
  }
}

// Runs no frame itself. A tour that wants time to pass in the background needs a step such as
// `frames` before `resume`.
void TourRunner::Pause() { AppWide<FrameLoop>().SetPaused(true); }

void TourRunner::Resume() {
  AppWide<FrameLoop>().SetPaused(false);
  Frames(1);
}

void TourRunner::SetParkTime(std::string dateTime) {
  const std::optional<DateTime> parkTime = ParseDateTime(dateTime);
  if (!parkTime) {
    throw TourError("'" + dateTime + "' is not a date and time such as 2026-06-01T12:00.");
  }
  // The offset is in hours and may have a fraction, so it is cast to the clock's own unit. The
  // tour gives park time and the clock takes UTC: were the offset 2 hours, 12:00 would be set as
  // 10:00.
  const auto offset = std::chrono::duration_cast<DateTime::duration>(
      std::chrono::duration<double, std::ratio<3600>>(Park::kParkTimeOffsetHours));
  AppWide<Clock>().SetUtcNow(*parkTime - offset);
  Frames(1);
}

void TourRunner::SetTimeScale(float factor) {
  if (factor <= 0 || factor > 100) {
    throw TourError("A time scale is above 0 and at most 100.");
  }
  AppWide<Clock>().SetTimeScale(factor);
  Frames(1);
}

// Moves the park's walker if there is a park. Without one, a running module makes the step fail,
// and only a scene of the player's own falls back to its main camera.
void TourRunner::Stand(float x, float y, float z, float yaw, float pitch) {
  if (Park* const park = _player.Park()) {
    park->Walker().Stand({x, y, z}, yaw, pitch);
    Frames(1);
    return;
  }
  if (_player.Host()) throw TourError("There is no park to stand in: --camera names another.");
  // A scene of the player's own has no park; its main camera stands for the person.
  const auto camera = Camera::Main();
  if (!camera) throw TourError("There is no park, and this scene has no main camera to move.");
  camera->GetTransform().SetPosition({x, y, z});
  // The script gives yaw before pitch, while the angles here go by axis, with pitch about x first.
  camera->GetTransform().SetRotation(FromEuler({pitch, yaw, 0}));
  Frames(1);
}

// Measures the limit on the player's clock. The condition is tested before the time, so one that
// comes true in the last frame still counts, and a limit of zero tests once without running a
// frame.
bool TourRunner::RunUntil(const std::function<bool()>& condition, Seconds limit) {
  for (const Seconds end = _player.Elapsed() + limit; !condition();) {
    if (_player.Elapsed() >= end) return false;
    // Headless frames outrun the clock on the wall, by which transfers and other work on threads
    // go; a wait lets a little of that pass with each frame, so that its bound holds for them too.
    const auto next = std::chrono::steady_clock::now() + kLeastWaitFrame;
    Frames(1);
    // Waits only for what is left of the millisecond; a frame that took longer goes on at once.
    std::this_thread::sleep_until(next);
  }
  return true;
}

/// Of several objects with the name, the last that is on screen: it is drawn on top.
Vec2 TourRunner::PointOf(const std::string& name) {
  auto objects = ObjectsNamed(name);
  std::ranges::reverse(objects);
  const Rect screen = Rect::Between({}, AppWide<Screen>().Size());
  for (const auto& object : objects) {
    const auto point = ScreenPointOf(*object);
    // Judges by the one point that would be touched, so an object whose centre is off the screen
    // is passed over even if an edge of it shows.
    if (point && screen.Contains(*point)) return *point;
  }
  throw TourError(Format(
      objects.empty() ? "No active object is named '{0}'." : "'{0}' is off the screen.", name));
}

// Drops the match and everything before it, so that successive waits follow the order of the log.
// With "a", "b", "c" and the text "b", only "c" is left, and a later wait for "a" needs a new
// message.
bool TourRunner::TakeFromLog(std::string_view text) {
  const std::scoped_lock lock(_logMutex);
  const auto match = std::ranges::find_if(
      _log, [&](const std::string& entry) { return entry.find(text) != std::string::npos; });
  const bool isFound = match != _log.end();
  // Adds 1 to include the match itself. Without a match it adds 0, as the end must not be passed,
  // and the whole log goes, having been searched already.
  _log.erase(_log.begin(), match + isFound);
  return isFound;
}

}  // namespace miravo
