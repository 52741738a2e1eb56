#include "ar/area/AreaTargetTrackingService.h"
#include "ar/direction/EffectDirectionProvider.h"
#include "ar/state/ArStatusManager.h"
#include "ar/state/SystemStateManager.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "platform/core/base/Log.h"
#include "platform/core/loop/Application.h"
#include "platform/core/loop/Waits.h"
#include "platform/render/drawing/Camera.h"
#include "support/Figures.h"

namespace miravo {
namespace {

/// Prompts that come only after a long search, so that the scan timers run all along.
constexpr std::string_view kSetting = R"({"SignageSetting": {"SignageDirectionMapping": {
  "Forward": {"MinAngle": -45, "MaxAngle": 45}, "Right": {"MinAngle": 45, "MaxAngle": 135},
  "Left": {"MinAngle": -135, "MaxAngle": -45}, "Backward": {"MinAngle": -180, "MaxAngle": 180}}},
  "ScanningTipTriggerTimeInSeconds": 1e9, "ScanningErrorTriggerTimeInSeconds": 1e9})";

/// Serves the area editions' settings from their text, a frame after it is asked.
struct SettingLoader : Service<IConfigLoader> {
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool /*silent*/) override {
    co_await NextFrame();
    co_return type->parse(std::string(kSetting), "bench");
  }
};

struct ArCamera : Service<ICameraProvider> {
  Ref<miravo::Camera> Camera() const override { return camera; }
  Ref<miravo::Camera> CaptureCamera() const override { return nullptr; }
  Ref<miravo::Camera> camera;
};

/// The AR camera in a plaza, turned a little, with the effect ahead and the signage to its right,
/// and the area editions' provider with its settings loaded.
class Plaza {
 public:
  Plaza() {
    _cameras->camera = SceneObject::Create("ARCamera")->AddComponent<Camera>();
    _cameras->camera->GetTransform().SetLocalEulerAngles({10, 20, 0});
    _provider->SetTrackingTarget(Target("Effect", {1, 0, 8}));
    _provider->SetTrackingSignageTarget(Target("Signage", {12, 1, 3}));
    _provider->Initialize();
    AppWide<FrameLoop>().RunFrame(Seconds(1.0 / 60));
    AppWide<FrameLoop>().RunFrame(Seconds(1.0 / 60));
  }

  const Ref<EffectDirectionProvider>& Provider() const { return _provider; }

 private:
  static Ref<Transform> Target(std::string name, Vec3 position) {
    const auto target = SceneObject::Create(std::move(name));
    target->GetTransform().SetPosition(position);
    return target->GetTransform();
  }

  Ref<ArCamera> _cameras = Make<ArCamera>();
  Ref<EffectDirectionProvider> _provider =
      Make<EffectDirectionProvider>(Make<SettingLoader>(), _cameras);
};

/// The services log as they start, and the tracking tick warns of the session it runs without,
/// once a benchmark: the table of figures would drown in it.
const LogSink kErrorsOnly = [](LogLevel level, std::string_view message) {
  if (level >= LogLevel::Error) Log::WriteToStandardError(level, message);
};

void EffectDirections(benchmark::State& state) {
  const Application application(kErrorsOnly);
  const Plaza plaza;
  const auto& provider = *plaza.Provider();
  if (provider.GetSignageDirection() != SignageDirection::Right) {
    state.SkipWithError("The signage is not seen to the right.");
    return;
  }

  const AllocationCounter counter(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(provider.GetSignageDirection());
    benchmark::DoNotOptimize(provider.GetEffectDirection());
  }
}
BENCHMARK(EffectDirections);

/// The area editions' per-frame poll, which asks for both directions and announces a change.
void ArStatusTick(benchmark::State& state) {
  const Application application(kErrorsOnly);
  const Plaza plaza;
  const auto status = Make<ArStatusManager>(plaza.Provider(), Make<SystemStateManager>());
  status->OnTick();

  const AllocationCounter counter(state);
  for (auto _ : state) status->OnTick();
}
BENCHMARK(ArStatusTick);

/// The area tracking's per-frame tick while the visitor scans, which advances both scan timers.
/// The tick reads only the AR status and the system state; the session, the factory, the data
/// provider, the magic tracking and the cleaner are not needed for it.
void AreaTrackingTick(benchmark::State& state) {
  const Application application(kErrorsOnly);
  const Plaza plaza;
  const auto status = Make<ArStatusManager>(plaza.Provider(), Make<SystemStateManager>());
  const auto tracking = Make<AreaTargetTrackingService>(
      nullptr, Make<SettingLoader>(), nullptr, nullptr, nullptr,
      Make<HostLifeCycleEventSignalBus>(), status, Make<SystemStateManager>(), nullptr);
  tracking->Initialize();
  AppWide<FrameLoop>().RunFrame(Seconds(1.0 / 60));
  status->ReportTrackingStateChange(ArTrackingState::Scanning);
  tracking->Tick();

  const AllocationCounter counter(state);
  for (auto _ : state) tracking->Tick();
  benchmark::DoNotOptimize(*tracking);
}
BENCHMARK(AreaTrackingTick);

const RegisterFigure kDirections({.title = "Allocations in a frame's two direction look-ups",
                                  .benchmark = "EffectDirections",
                                  .counter = "allocations",
                                  .atMost = 0,
                                  .beside = "OneAllocation:allocations"});
const RegisterFigure kTick({.title = "Allocations in a frame's AR status poll",
                            .benchmark = "ArStatusTick",
                            .counter = "allocations",
                            .atMost = 0,
                            .beside = "OneAllocation:allocations"});
const RegisterFigure kTracking({.title = "Allocations in a frame's area tracking tick, scanning",
                                .benchmark = "AreaTrackingTick",
                                .counter = "allocations",
                                .atMost = 0,
                                .beside = "OneAllocation:allocations"});

}  // namespace
}  // namespace miravo
