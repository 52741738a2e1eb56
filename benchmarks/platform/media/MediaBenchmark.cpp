#include <malloc.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <string>

#include "platform/core/loop/Application.h"
#include "platform/core/loop/Workers.h"
#include "platform/media/audio/AudioSource.h"
#include "platform/media/capture/MovieCapture.h"
#include "platform/render/HeadlessContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/objects/MeshRenderer.h"
#include "platform/scene/assets/FolderAssets.h"
#include "support/Figures.h"

namespace miravo {
namespace {

constexpr Seconds kFrame(1.0 / 60);

void PlayMusic() {
  std::vector<float> sound(kSampleRate * kChannels);
  for (size_t at = 0; at < sound.size(); ++at) sound[at] = 0.1f * std::sin(0.03f * at);
  SceneObject::Create("Music")->AddComponent<AudioSource>([&](AudioSource& source) {
    source.clip = Make<AudioClip>(sound);
    source.loop = true;
  });
}

void MixEightSources(benchmark::State& state) {
  const Application application;
  for (int count = 0; count < 8; ++count) PlayMusic();
  auto& loop = AppWide<FrameLoop>();
  loop.RunFrame(kFrame);

  const AllocationCounter counter(state);
  for (auto _ : state) loop.RunFrame(kFrame);
}
BENCHMARK(MixEightSources);

/// The drawing of a lens view at 540 x 1170, without its tracking. A new camera picture in every
/// frame and an effect over it go into an HDR texture. The screen shows that under two bars of
/// controls, and the capture camera sees it with a watermark.
class LensView {
 public:
  LensView() {
    SetResources(Make<FolderAssets>(MIRAVO_RESOURCES));
    CreateAppWide<HeadlessContext>();
    CreateAppWide<Renderer>();
    AppWide<CaptureStorage>().persistentData = _folder.path;
    PlayMusic();

    for (int y = 0; y < _world.Height(); ++y) {
      for (int x = 0; x < _world.Width(); ++x)
        _world.Set(x, y, {x % 64 / 64.f, y % 48 / 48.f, 0.5});
    }
    const auto composition = Make<RenderTexture>(540, 1170, PixelFormat::RgbaHalf);
    const auto art = Make<Texture>(_world);

    AddCamera(kAr)->targetTexture = composition;
    AddQuad(kAr, _cameraPicture, "Unlit/Texture", 0, {1, 1});
    AddQuad(kAr, art, "Unlit/Additive", 0, {1, 0.5});

    AddCamera(kScreen);
    AddQuad(kScreen, composition, "Unlit/Texture", 0, {1, 1});
    AddQuad(kScreen, art, "Unlit/Transparent", 0.45, {1, 0.1});
    AddQuad(kScreen, art, "Unlit/Transparent", -0.4, {1, 0.2});

    const auto captureCamera = AddCamera(kCapture);
    AddQuad(kCapture, composition, "Unlit/Texture", 0, {1, 1});
    AddQuad(kCapture, art, "Unlit/Transparent", -0.45, {0.15, 0.05});
    captureCamera->SetEnabled(false);
    capture = captureCamera->Owner().AddComponent<MovieCapture>();
  }

  /// The main thread's own work on a frame, which is what a phone's main thread would spend on it.
  /// Here the GPU is a set of threads of its own: waiting for it, or for the encoder, is left out,
  /// and so is the time that other programs on the machine take from this one.
  struct FrameTime {
    Seconds mainThread;
    Seconds wall;
  };

  FrameTime RunFrame() {
    const Seconds cpuStart = MainThreadTime();
    const auto start = std::chrono::steady_clock::now();
    const int pan = AppWide<Clock>().Frame() % 64;
    _cameraPicture->SetPixels(_world.View({pan, 0, 640, 480}));
    AppWide<FrameLoop>().RunFrame(kFrame);
    AppWide<Renderer>().Finish();
    const FrameTime spent{MainThreadTime() - cpuStart, std::chrono::steady_clock::now() - start};
    AppWide<Workers>().WaitUntilIdle();
    return spent;
  }

  void RunFor(Seconds time) {
    for (int frame = 0; frame < time / kFrame; ++frame) RunFrame();
  }

  Ref<MovieCapture> capture;

 private:
  static Seconds MainThreadTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return Seconds(static_cast<double>(time.tv_sec) + time.tv_nsec * 1e-9);
  }

  struct Folder {
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / Format("miravo-bench-{0}", getpid());
  };

  enum Layer { kAr, kScreen, kCapture };

  /// A camera's view is one unit high.
  static void AddQuad(Layer layer, const Ref<Texture>& picture, std::string_view shader, float y,
                      Vec2 size) {
    const auto quad = SceneObject::Create("Picture");
    quad->SetLayer(layer);
    quad->GetTransform().SetLocalPosition({0, y, 1});
    quad->GetTransform().SetLocalScale({size, 1});
    quad->AddComponent<MeshFilter>()->primitive = Primitive::Quad;
    const auto renderer = quad->AddComponent<MeshRenderer>();
    renderer->material = Material::Create(shader);
    renderer->texture = picture;
  }

  static Ref<Camera> AddCamera(Layer layer) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 0.5;
    camera->cullingMask = LayerMask::Only(layer);
    return camera;
  }

  Folder _folder;
  Application _application;
  Bitmap _world{640 + 64, 480, PixelFormat::Rgb8};
  Ref<Texture> _cameraPicture = Make<Texture>(640, 480, PixelFormat::Rgb8);
};

/// The main thread's time is the figure; the wall time, which waits for the GPU's threads and
/// shares the machine, is shown beside it. Other programs on the machine still take from the main
/// thread's caches and cores, so each iteration counts the quickest of a few pairs of frames, of
/// which one in each pair is recorded.
void TimeFrames(benchmark::State& state, bool isRecording) {
  constexpr int kPairs = 4;
  LensView view;
  if (isRecording) view.capture->StartCapture();
  view.RunFor(Seconds(0.2));
  Seconds wall(0);
  for (auto _ : state) {
    auto quickest = Seconds::max();
    for (int pair = 0; pair < kPairs; ++pair) {
      const auto first = view.RunFrame();
      const auto second = view.RunFrame();
      quickest = std::min(quickest, first.mainThread + second.mainThread);
      wall += first.wall + second.wall;
    }
    state.SetIterationTime(quickest.count());
  }
  state.counters["wallMs"] =
      benchmark::Counter(wall.count() * 1e3 / kPairs, benchmark::Counter::kAvgIterations);
}

void LensViewFrames(benchmark::State& state) { TimeFrames(state, false); }
BENCHMARK(LensViewFrames)->UseManualTime();

void RecordedLensViewFrames(benchmark::State& state) { TimeFrames(state, true); }
BENCHMARK(RecordedLensViewFrames)->UseManualTime();

/// Whether memory grows with a recording's length. What a first recording leaves for good, as the
/// allocators' pools, the encoder's tables and the renderer's buffers, is taken by a warm-up
/// recording, and the first seconds of the measured one settle the rest. From there on, a minute
/// more of recording should need no more memory than the file's index of its samples, which is
/// written at the end: some 0.3 MB a minute.
///
/// Both the heap in use and the anonymous resident memory are measured: the second also counts
/// what the allocators keep, but not library code that is first run late.
void LongRecording(benchmark::State& state) {
  const auto megabytesInUse = [] {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
  };
  // What the allocator has taken from the system, in use or not.
  const auto megabytesHeld = [] {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.arena + heap.hblkhd) / (1 << 20);
  };
  const auto residentMegabytes = [] {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("RssAnon:")) return std::stod(line.substr(8)) / 1024;
    }
    return 0.0;
  };
  LensView view;
  view.capture->StartCapture();
  view.RunFor(Seconds(5));
  view.capture->StopCapture();
  view.RunFor(Seconds(0.1));

  view.capture->StartCapture();
  view.RunFor(Seconds(10));
  const double before = megabytesInUse();
  const double heldBefore = megabytesHeld();
  const double residentBefore = residentMegabytes();
  for (auto _ : state) view.RunFor(Seconds(60));
  state.counters["heapGrowth"] = megabytesInUse() - before;
  state.counters["heldGrowth"] = megabytesHeld() - heldBefore;
  state.counters["resident10s"] = residentBefore;
  state.counters["resident70s"] = residentMegabytes();
  state.counters["residentGrowth"] = residentMegabytes() - residentBefore;
}
BENCHMARK(LongRecording)->Iterations(1)->Repetitions(1);

const RegisterFigure kMixing({.title = "Allocations in a frame that mixes 8 sounds",
                              .benchmark = "MixEightSources",
                              .counter = "allocations",
                              .atMost = 0,
                              .beside = "OneAllocation:allocations"});
const RegisterFigure kRecording(
    {.title = "Main thread's time on a frame while recording, to without",
     .benchmark = "RecordedLensViewFrames",
     .baseline = "LensViewFrames",
     .atMost = 1.25});
const RegisterFigure kMemory({.title = "MB of heap that a minute more of recording takes",
                              .benchmark = "LongRecording",
                              .counter = "heapGrowth",
                              .atMost = 1});
const RegisterFigure kResident({.title = "MB of anonymous resident memory, the same",
                                .benchmark = "LongRecording",
                                .counter = "residentGrowth",
                                .atMost = 1});

}  // namespace
}  // namespace miravo
