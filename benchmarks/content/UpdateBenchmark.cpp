/*
 * Times a content update of 512 MiB of bundles against the command-line tools curl and md5sum, and
 * records how long frames get and how far the heap grows meanwhile. A content tree is written once
 * and served from a forked process; each visit then points a new update manager at that server and
 * runs frames until its task is done. The benchmarks share one device folder, which the
 * first-update benchmark empties and the others fill if they need it, so that each can also run
 * alone. A session has to exist before the content is first asked for, and times are set by hand
 * so that preparation stays out of them.
 */
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "ar/state/SystemStateManager.h"
#include "content/bundles/MD5Calculator.h"
#include "content/update/PatchUpdateManager.h"
#include "hostbridge/web/WebHttpClient.h"
#include "platform/core/json/Json.h"
#include "platform/core/loop/Application.h"
#include "platform/device/Phone.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/io/server/LoopbackServer.h"
#include "platform/scene/assets/FolderAssets.h"
#include "shell/settings/PlatformRuntime.h"
#include "shell/storage/PersistentDataPathDataStorage.h"
#include "support/Figures.h"

namespace miravo {
namespace {

// 512 MiB in eight bundles, served on loopback by a process of its own so that its buffers are
// not the update's.
constexpr int kBundles = 8;
// 64 << 20 is 67,108,864 bytes, and eight such bundles make 536,870,912 bytes, the 512 MiB that
// the figures' titles name.
constexpr size_t kBundleSize = size_t{64} << 20;

struct Online : Object, IPhoneSystem {
  bool IsInternetReachable() const override { return true; }
  bool IsLocationServiceEnabled() const override { return false; }
  void OpenUrl(const std::string&) override {}
};

// Answers with no bundle and no asset name, and at once, so that loading bundles adds nothing to
// the measured time.
struct NoIndexes : Object, IAssetBundleManager {
  void LoadAssetBundleInfos() override {}
  Task<Ref<BundleAssets>> LoadAssetBundleCache(std::string) override {
    return TaskOf(Ref<BundleAssets>());
  }
  std::optional<std::string> GetAssetName(const std::string&) const override {
    return std::nullopt;
  }
  void UnloadAllLoadedAssetBundle() override {}
};

// The name has to agree with the folder that Content writes and with the ArWorldName that Visit
// sets.
struct OneStorybook : Object, IDependentStorybooksProvider {
  std::vector<std::string> GetDependentStorybooks() const override { return {"park"}; }
};

struct NoTexts : Object, ILocalizationService {
  std::string GetText(std::string_view key) const override { return std::string(key); }
  std::string GetUrl(std::string_view key) const override { return std::string(key); }
  void LoadModel() override {}
};

// Blocks that malloc maps on their own are missing from uordblks, so hblkhd is added; without it
// large buffers would not show in the growth.
double MegabytesInUse() {
  const auto heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

/// The content tree, written once into a temporary folder, and its server.
class Content {
 public:
  Content() {
    const std::string root = (_folder / "tree/cdn/8.17.0/park").string();
    const std::string platform = PlatformRuntime::PlatformName();
    std::filesystem::create_directories(root + "/locale");
    std::filesystem::create_directories(root + "/config");
    std::filesystem::create_directories(root + "/bundles/" + platform);
    // Returns the hash of the file as it lies on disk, for the list that names it. A list can
    // therefore be written only after its files.
    const auto put = [&](const std::string& path, const std::string& bytes) {
      WriteFileAtomically(root + path, bytes);
      return MD5Calculator::CalculateMd5ForFile(root + path);
    };
    put("/init.json", R"({"asset_bundle_url": "/bundles", "config_url": "/config", )"
                      R"("localization_url": "/locale"})");
    // The inner put runs first, as an argument, and its hash lands in the list. Doubled braces are
    // literal ones to Format.
    put("/locale/_hash.json", Format(R"({{"Items": [{{"Url": "/enUS.json", "Hash": "{0}"}}]}})",
                                     put("/locale/enUS.json", R"({"hello": "Hello"})")));
    put("/config/_confighash.json",
        Format(R"({{"Items": [{{"Url": "/app_general.json", "Hash": "{0}", "Class": ""}}]}})",
               put("/config/app_general.json", "{}")));

    // The fixed seed gives the same bytes in each run. The generator runs on from bundle to
    // bundle, so one buffer can be refilled for all eight and their contents and hashes still
    // differ.
    std::mt19937_64 random(17);
    std::string bytes(kBundleSize, '\0');
    std::string items;
    for (int i = 0; i < kBundles; ++i) {
      for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        const uint64_t word = random();
        std::memcpy(bytes.data() + at, &word, 8);
      }
      const std::string url = Format("/bundles/{0}/b{1}", platform, i);
      _urls.push_back(url);
      // The separator comes before each entry but the first: i = 0 adds {"Name": "b0", ...} and i
      // = 1 adds , {"Name": "b1", ...}, which leaves no trailing comma in the JSON.
      items += Format(R"({0}{{"Name": "b{1}", "Url": "{2}", "Hash": "{3}", "Size": {4}}})",
                      i ? ", " : "", i, url, put(url, bytes), kBundleSize);
    }
    put("/bundles/" + platform + "/_assethash.json", R"({"Items": [)" + items + "]}");
    Serve();
  }

  // The server is ended and waited for before its tree is deleted, so it leaves no zombie and is
  // not reading files that vanish.
  ~Content() {
    ::kill(_server, SIGTERM);
    ::waitpid(_server, nullptr, 0);
    std::filesystem::remove_all(_folder);
  }

  std::string Cdn() const { return Format("http://127.0.0.1:{0}/cdn", _port); }
  // The path after the port is also the path below the tree folder, where the constructor wrote
  // the file and the server looks it up.
  std::string BundleUrl(int i) const { return Cdn() + "/8.17.0/park" + _urls[i]; }
  std::filesystem::path Folder() const { return _folder; }

 private:
  // Forks the server and returns once its port is known. The system may choose the port, so the
  // child sends it back through the pipe.
  void Serve() {
    int pipe[2];
    if (::pipe(pipe) != 0) throw IoError("No pipe for the server.");
    _server = ::fork();
    if (_server == 0) {
      ::close(pipe[0]);
      // Made after the fork, so that the server belongs to the child alone.
      LoopbackServer server;
      const std::string tree = (_folder / "tree").string();
      server.Route("GET", "/*", [tree](const ServedRequest& request) {
        try {
          return ServedResponse{.contentType = "application/octet-stream",
                                .body = ReadWholeFile(tree + request.path)};
        } catch (const IoError&) {
          return ServedResponse{.status = 404};
        }
      });
      server.Start();
      const int port = server.Port();
      (void)!::write(pipe[1], &port, sizeof port);
      ::pause();
      // Reached only if a handled signal ends the pause. Leaving this way skips the static
      // destructors, which the child has copied from the parent, and keeps it from returning into
      // the benchmarks.
      std::_Exit(0);
    }
    ::close(pipe[1]);
    // Blocks until the child has started its server. Since the parent has closed its own writing
    // end, a child that dies early gives an end of file here, and so an exception instead of a
    // wait without end.
    if (::read(pipe[0], &_port, sizeof _port) != sizeof _port) throw IoError("No server.");
    ::close(pipe[0]);
  }

  std::filesystem::path _folder =
      std::filesystem::temp_directory_path() / Format("miravo-update-bench-{0}", ::getpid());
  std::vector<std::string> _urls;
  pid_t _server = 0;
  int _port = 0;
};

/// An application with the built-in resources, which name the platform.
struct Session {
  // The application is a member, so it is already there when this body sets its resources and log
  // sink.
  Session() {
    SetResources(Make<FolderAssets>(MIRAVO_RESOURCES));
    // The update's progress lines would bury the figures.
    Log::SetSink([](LogLevel level, std::string_view message) {
      if (level != LogLevel::Info) Log::WriteToStandardError(level, message);
    });
  }
  Application application;
};

/// Made in the first session.
Content& TheContent() {
  static Content content;
  return content;
}

/// One storybook scene's update, run as frames go by in real time.
class Visit {
 public:
  // The data path, the phone and the CDN address are set before the manager and its parts are
  // made. The generators and the manager share one version, storybook, setting and signal bus.
  explicit Visit(const std::filesystem::path& data) {
    AppWide<Phone>().persistentDataPath = data;
    AppWide<Phone>().system = _phone;
    const auto setting = Make<UserGlobalSetting>();
    setting->ExternalCdnEndPoint = TheContent().Cdn();
    setting->Language = Language::enUS;
    const auto storybook =
        Make<StoryBookConfig>(FromJson<StoryBookConfig>(R"({"ArWorldName": "park"})"));
    const auto version = Make<AppVersionModel>();
    const auto bus = Make<PatchUpdateSignalBus>();
    const Ref<IHttpClient> http = Make<WebHttpClient>();
    const Ref<IStorage> storage = Make<PersistentDataPathDataStorage>();
    _manager = Make<PatchUpdateManager>(
        bus, Make<AppInitLoader>(version, http), storybook, setting, Make<NoIndexes>(),
        Make<LocaleUpdateCommandGenerator>(http, version, storybook, Make<NoTexts>(), bus, storage),
        Make<AssetBundleUpdateCommandGenerator>(http, setting, bus, Make<OneStorybook>(), version),
        Make<ConfigUpdateCommandGenerator>(http, version, storage, storybook, bus),
        Make<SystemStateManager>());
  }
  ~Visit() { _manager->Dispose(); }

  /// The update's wall time; the longest frame and the heap's growth go to the counters.
  double Run(benchmark::State& state) {
    const double heapBefore = MegabytesInUse();
    double heapMost = heapBefore;
    double longestFrame = 0;
    const auto start = std::chrono::steady_clock::now();
    // The task is polled between frames. Only RunFrame counts towards the longest frame; the heap
    // reading and the sleep count towards the wall time alone.
    const Task<bool> update = _manager->TryStartUpdate();
    auto& loop = AppWide<FrameLoop>();
    while (!update.IsDone()) {
      const auto frameStart = std::chrono::steady_clock::now();
      loop.RunFrame(Seconds(1.0 / 60));
      longestFrame = std::max(longestFrame, std::chrono::duration<double, std::milli>(
                                                std::chrono::steady_clock::now() - frameStart)
                                                .count());
      heapMost = std::max(heapMost, MegabytesInUse());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!update.Get()) state.SkipWithError("The update failed.");
    // A missing counter starts at 0 and the larger value stays, so frames of 12, 30 and 20 ms
    // leave 30. Visits that only prepare a benchmark are counted too, but the figures read these
    // counters from FirstUpdate.
    state.counters["frame"] = std::max(state.counters["frame"].value, longestFrame);
    state.counters["growth"] = std::max(state.counters["growth"].value, heapMost - heapBefore);
    return seconds;
  }

 private:
  Ref<Online> _phone = Make<Online>();
  Ref<PatchUpdateManager> _manager;
};

std::filesystem::path DeviceFolder() { return TheContent().Folder() / "device"; }

void FirstUpdate(benchmark::State& state) {
  const Session session;
  for (auto _ : state) {
    // Emptying the folder and making the visit lie outside the time that Run returns.
    std::filesystem::remove_all(DeviceFolder());
    Visit visit(DeviceFolder());
    state.SetIterationTime(visit.Run(state));
  }
}
// One fixed iteration keeps the library from repeating a long update to fill its minimum time; the
// three repetitions each call the function anew, with a new session.
BENCHMARK(FirstUpdate)->UseManualTime()->Iterations(1)->Repetitions(3);

void UnchangedUpdate(benchmark::State& state) {
  const Session session;
  {
    // Brings the folder up to date, whatever it held before. The block disposes of this manager
    // before the timed visit makes its own.
    Visit first(DeviceFolder());
    first.Run(state);
  }
  for (auto _ : state) {
    Visit visit(DeviceFolder());
    state.SetIterationTime(visit.Run(state));
  }
}
BENCHMARK(UnchangedUpdate)->UseManualTime()->Iterations(1)->Repetitions(3);

std::string Md5sumCommand(const std::filesystem::path& folder) {
  std::string command = "md5sum";
  for (int i = 0; i < kBundles; ++i) command += " " + (folder / Format("b{0}", i)).string();
  return command + " > /dev/null";
}

// Waits for the shell to finish, so its start is part of the time. A status other than 0 throws,
// which keeps a failed command from passing as a quick one.
double TimeCommand(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) throw IoError("Failed: " + command);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void CurlAndMd5sum(benchmark::State& state) {
  const Session session;
  const auto folder = TheContent().Folder() / "curl";
  for (auto _ : state) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // With -f an HTTP error such as 404 makes curl fail, and TimeCommand then throws. One process
    // fetches all the bundles, each -o paired with the URL after it.
    std::string curl = "curl -sf";
    for (int i = 0; i < kBundles; ++i) {
      curl +=
          Format(" -o {0} {1}", (folder / Format("b{0}", i)).string(), TheContent().BundleUrl(i));
    }
    state.SetIterationTime(TimeCommand(curl) + TimeCommand(Md5sumCommand(folder)));
  }
}
BENCHMARK(CurlAndMd5sum)->UseManualTime()->Iterations(1)->Repetitions(3);

void Md5sum(benchmark::State& state) {
  // First, since the content, which it may be the first to ask for, is made in a session.
  const Session session;
  const auto folder = DeviceFolder() / "Download/park/Asset";
  // The last bundle, b7, stands for all eight. When it is missing, as when this benchmark runs
  // alone, an untimed visit downloads them first.
  if (!std::filesystem::exists(folder / ("b" + std::to_string(kBundles - 1)))) {
    Visit(DeviceFolder()).Run(state);
  }
  for (auto _ : state) state.SetIterationTime(TimeCommand(Md5sumCommand(folder)));
}
BENCHMARK(Md5sum)->UseManualTime()->Iterations(1)->Repetitions(3);

// A ratio of times: if curl and md5sum take 2 s together, the update may take 2.5 s.
const RegisterFigure kFirst({.title = "A first update of 512 MiB, to curl and then md5sum",
                             .benchmark = "FirstUpdate",
                             .baseline = "CurlAndMd5sum",
                             .atMost = 1.25});
const RegisterFigure kUnchanged({.title = "An update with nothing changed, to md5sum",
                                 .benchmark = "UnchangedUpdate",
                                 .baseline = "Md5sum",
                                 .atMost = 1.0});
// In MiB, with no baseline. The limit is half of one 64 MiB bundle, so holding a whole bundle in
// memory would break it.
const RegisterFigure kGrowth({.title = "MiB that the heap grows during a first update",
                              .benchmark = "FirstUpdate",
                              .counter = "growth",
                              .atMost = 32});
// 50 ms is the length of three frames at 60 a second.
const RegisterFigure kFrame({.title = "Longest frame during a first update, ms",
                             .benchmark = "FirstUpdate",
                             .counter = "frame",
                             .atMost = 50});

}  // namespace
}  // namespace miravo
