#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/core/loop/FrameLoop.h"
#include "platform/core/loop/Workers.h"
#include "platform/render/Renderer.h"
#include "platform/tracking/session/TrackingCamera.h"
#include "platform/tracking/session/TrackingSession.h"
#include "player/Player.h"
#include "player/tour/ObjectNames.h"
#include "player/tour/TourRunner.h"
#include "support/Figures.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr Seconds kFrame(1.0 / 60);

/// From the landing page to the Lantern Garden, the magic with three effects, standing over the
/// east houses of the plaza by day: tracked, with the effect ahead and its toggles, the shutter,
/// the brightness slider and the sound toast on the screen.
constexpr std::string_view kToTheLanterns = R"(
park-time 2026-06-01T16:00
wait LandingPage.prefab 60
frames 40
tap "LandingPage.prefab/Container/SafeArea/Content/BottomPanel/StartButtonPanel/Start Button"
wait PermissionPage.prefab 20
frames 40
tap PermissionPage.prefab/Container/SafeArea/Content/PermissionContentPage/InnerFrame/InnerFullRect/LocationGroup/Button
frames 20
tap PermissionPage.prefab/Container/SafeArea/Content/PermissionContentPage/InnerFrame/InnerFullRect/CameraGroup/Button
frames 20
tap PermissionPage.prefab/Container/SafeArea/Content/PermissionContentPage/NextButton
wait ChooseMagicPanel.prefab 60
frames 60
drag Magics/Viewport -300 0
frames 60
stand 0 1.6 -0.5 0 0
tap Bottom/ChooseMagicButton
wait Tracking/Right 30
stand 0 1.6 -0.5 30 0
frames 10
stand 0 1.6 -0.5 60 0
frames 10
stand 1 1.6 -0.5 90 0
wait FilterControl/CaptureCircle 30
wait EffectToggles/RisingLanterns 10
frames 120
)";

/// Times the handlers of the frame's stages that belong to some owners, so that their work can be
/// told apart from the rest of the frame's. Their handlers are wrapped where they stand, so that
/// the order of the frame's work stays as it was; one added later is not timed. A wrapped handler
/// is no longer found by its method, so the owners must not take theirs away while timed: the
/// frames timed here leave the lens view, its camera and the park as they are.
class OwnersClock {
 public:
  /// Wraps the handlers of `owner` in every stage. Their time goes to `Take(owner)`.
  void Time(Object& owner) {
    _owners.push_back({&owner, SteadyClock::duration::zero()});
    const size_t slot = _owners.size() - 1;
    auto& loop = AppWide<FrameLoop>();
    for (size_t stage = 0; stage <= static_cast<size_t>(Stage::Cleanup); ++stage) {
      Event<>& event = loop.On(static_cast<Stage>(stage));
      const auto handlers = event.Handlers();
      if (!handlers || std::ranges::none_of(*handlers, [&](const Event<>::Handler& handler) {
            return handler.IsOwnedBy(&owner);
          })) {
        continue;
      }
      event.Clear();
      for (const Event<>::Handler& handler : *handlers) {
        if (!handler.IsOwnedBy(&owner)) {
          event.Add(handler);
          continue;
        }
        event.Add(&owner, [this, slot, handler] {
          const auto start = SteadyClock::now();
          handler();
          _owners[slot].time += SteadyClock::now() - start;
        });
      }
    }
  }

  /// The time of the owner's handlers since the last call.
  SteadyClock::duration Take(const Object& owner) {
    for (Owner& each : _owners) {
      if (each.object == &owner) return std::exchange(each.time, SteadyClock::duration::zero());
    }
    return SteadyClock::duration::zero();
  }

 private:
  struct Owner {
    const Object* object;
    SteadyClock::duration time;
  };
  std::vector<Owner> _owners;
};

double Milliseconds(SteadyClock::duration time) {
  return std::chrono::duration<double, std::milli>(time).count();
}

/// One frame of the module's own work in the magic lens view, tracked on the lanterns: the scene's
/// components, the screens and their widgets, the effects with their particles and timelines, the
/// AR status with its directions, the sound. Left out are the drawing (the renderer's stage), the
/// tracker's own work on the camera's picture (the tracking camera's step, which also takes the
/// picture into the AR camera's background), and the world outside the phone: the park, the person
/// walking in it and the phone's camera, which renders the park for its picture. Workers run
/// nothing while the plaza is followed.
void MagicLensViewFrame(benchmark::State& state) {
  const fs::path phone = fs::temp_directory_path() / "miravo-bench-magic-phone";
  fs::remove_all(phone);
  const Options options{.isHeadless = true,
                        .resources = MIRAVO_RESOURCES,
                        .playerAssets = MIRAVO_PLAYER_ASSETS,
                        .world = "magic",
                        .data = phone,
                        .content = MIRAVO_SAMPLE_CONTENT};
  if (!fs::is_directory(options.content)) {
    state.SkipWithError("There is no sample content: ./bench builds it into build/content.");
    return;
  }
  // Before the runner, so that it outlives the handlers that it puts into the frames.
  OwnersClock clock;
  TourRunner runner(options, LogLevel::Error);
  if (!runner.Play(Tour::Parse(kToTheLanterns, "magic-frame"))) {
    state.SkipWithError("The visitor did not reach the lanterns: the tour's failure is above.");
    return;
  }
  Player& player = runner.GetPlayer();
  auto& loop = AppWide<FrameLoop>();
  const Ref<TrackingCamera> tracking = AppWide<TrackingSession>().CurrentCamera();
  if (!tracking) {
    state.SkipWithError("The lens view tracks with no camera.");
    return;
  }
  Renderer& renderer = AppWide<Renderer>();
  Park& park = *player.Park();
  clock.Time(renderer);
  clock.Time(*tracking);
  for (Object* world : {static_cast<Object*>(&park), static_cast<Object*>(&park.Walker()),
                        static_cast<Object*>(&park.Camera())}) {
    clock.Time(*world);
  }

  SteadyClock::duration drawing{};
  SteadyClock::duration tracker{};
  SteadyClock::duration outside{};
  int frame = 0;
  for (auto _ : state) {
    // Standing before the lanterns, swaying a little as a hand-held phone does.
    const double t = frame++ * kFrame.count();
    const auto sway = [&](double seconds, double amount) {
      return static_cast<float>(amount * std::sin(2 * std::numbers::pi * t / seconds));
    };
    park.Walker().Stand({1 + sway(3.1, 0.03), 1.6f + sway(2.3, 0.01), -0.5f}, 90 + sway(2.7, 1.5),
                        sway(3.7, 1));
    AppWide<Workers>().WaitUntilIdle();

    const auto start = SteadyClock::now();
    loop.RunFrame(kFrame);
    const auto whole = SteadyClock::now() - start;
    const auto drawn = clock.Take(renderer);
    const auto tracked = clock.Take(*tracking);
    const auto outsideNow =
        clock.Take(park) + clock.Take(park.Walker()) + clock.Take(park.Camera());
    drawing += drawn;
    tracker += tracked;
    outside += outsideNow;
    state.SetIterationTime(
        std::chrono::duration<double>(whole - drawn - tracked - outsideNow).count());
  }
  if (ObjectsNamed("FilterControl/CaptureCircle").empty()) {
    state.SkipWithError("The lanterns were lost while the frames were timed.");
    return;
  }
  const double frames = std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["drawing ms"] = Milliseconds(drawing) / frames;
  state.counters["tracker ms"] = Milliseconds(tracker) / frames;
  state.counters["park ms"] = Milliseconds(outside) / frames;
}
BENCHMARK(MagicLensViewFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(3);

/// A frame at 60 Hz, on the same clock as the frames above.
void SixtyHertzFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = SteadyClock::now();
    const auto end = start + std::chrono::duration_cast<SteadyClock::duration>(kFrame);
    while (SteadyClock::now() < end) {
    }
    state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - start).count());
  }
}
BENCHMARK(SixtyHertzFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(12);

const RegisterFigure kMagicFrame(
    {.title = "Magic lens view, tracked: the module's frame, over a 60 Hz frame",
     .benchmark = "MagicLensViewFrame",
     .baseline = "SixtyHertzFrame",
     .atMost = 0.05});

}  // namespace
}  // namespace miravo
