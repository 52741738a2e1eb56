/*
 * A repeating routine turns the clock, the held memory and the last frame's cost into lines in a
 * buffer, whose front is written to the file by a worker and then erased. `OnWake` has to settle
 * which profiler is live and create the file before `OnEnable` starts sampling. `OnUpdate`
 * supplies the frame cost.
 */
#include "debug/profiler/RuntimeProfiler.h"

#include <fstream>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/core/base/Memory.h"
#include "platform/core/base/Strings.h"
#include "platform/core/loop/Clock.h"
#include "platform/core/loop/Waits.h"
#include "platform/core/loop/Workers.h"
#include "platform/device/Phone.h"
#include "platform/scene/SceneObject.h"

namespace miravo {
namespace {

struct LiveProfiler {
  Ref<RuntimeProfiler> profiler;
};

constexpr uint64_t kBytesPerMiB = uint64_t{1} << 20;

void CreateEmptyFile(const std::filesystem::path& file) {
  std::error_code error;
  // The error is ignored because a folder that could not be made shows up as a failed open below.
  std::filesystem::create_directories(file.parent_path(), error);
  if (std::ofstream(file, std::ios::binary | std::ios::trunc)) return;
  throw IoError(Format("The profiler cannot create its log {0}.", file.string()));
}

void AppendToFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream stream(file, std::ios::binary | std::ios::app);
  stream << text;
  // Flushing first brings a failed write to light before the stream is checked.
  stream.flush();
  if (!stream) throw IoError(Format("The profiler cannot append to its log {0}.", file.string()));
}

}  // namespace

RuntimeProfiler* RuntimeProfiler::Instance() {
  const auto* live = FindAppWide<LiveProfiler>();
  return live ? live->profiler.Get() : nullptr;
}

std::string RuntimeProfiler::SampleLine(double seconds, uint64_t allocatedBytes,
                                        float framesPerSecond) {
  // Integer division drops the fraction: 2,000,000 bytes are logged as 1.
  return Format("{0},{1},{2}\n", static_cast<float>(seconds), allocatedBytes / kBytesPerMiB,
                framesPerSecond);
}

void RuntimeProfiler::OnWake() {
  // A duplicate leaves before it can take the slot or empty the live profiler's file.
  if (RuntimeProfiler* const live = Instance(); live && live != this) {
    Owner().Destroy();
    return;
  }
  AppWide<LiveProfiler>().profiler = Ref<RuntimeProfiler>(*this);
  Owner().KeepAcrossScenes();
  _logPath = AppWide<Phone>().persistentDataPath / kLogFileName;
  CreateEmptyFile(_logPath);
}

void RuntimeProfiler::OnEnable() {
  if (Instance() == this) HostRoutine(Sample()).Forget();
}

void RuntimeProfiler::OnUpdate() {
  const auto now = std::chrono::steady_clock::now();
  // The first update has no earlier start to measure from; until the second, `Sample` uses the
  // clock's delta.
  if (_frameStart != std::chrono::steady_clock::time_point()) _lastFrame = now - _frameStart;
  _frameStart = now;
}

void RuntimeProfiler::OnDestroy() {
  // A duplicate being destroyed must not clear the live profiler's slot.
  if (Instance() == this) AppWide<LiveProfiler>().profiler = nullptr;
}

Task<> RuntimeProfiler::Sample() {
  while (true) {
    const Clock& clock = AppWide<Clock>();
    const double frame = _lastFrame != std::chrono::steady_clock::duration()
                             ? std::chrono::duration<double>(_lastFrame).count()
                             : clock.UnscaledDeltaTime();
    // A frame of 0.02 s gives 50; a zero frame gives 0 instead of a division by zero.
    const float framesPerSecond = frame > 0 ? static_cast<float>(1 / frame) : 0.0f;
    AddToLog(SampleLine(clock.Time(), AllocatedBytes(), framesPerSecond));
    co_await Delay(LOGInterval);
  }
}

void RuntimeProfiler::AddToLog(std::string line) {
  _logBuffer.push_back(std::move(line));
  // The header fills one place, so the first write comes with the 11th sample, about 50 s after
  // the first; later ones need 12 samples.
  if (_logBuffer.size() < LOGBufferSize || _isWriting) return;
  _isWriting = true;
  Write(_logBuffer.size()).Forget();
}

// `lineCount` is fixed at the start, and lines added during the write go behind it. If 13 lines
// are waiting when a write of 12 ends, the last one stays.
Task<> RuntimeProfiler::Write(size_t lineCount) {
  std::string text;
  for (size_t index = 0; index < lineCount; ++index) text += _logBuffer[index];
  try {
    // The worker gets its own path and text, so it never reads the members while the buffer grows.
    co_await RunOnWorker([file = _logPath, text = std::move(text)] { AppendToFile(file, text); });
  } catch (...) {
    // The lines stay, and go with the next write.
    _isWriting = false;
    throw;
  }
  _isWriting = false;
  _logBuffer.erase(_logBuffer.begin(), _logBuffer.begin() + static_cast<ptrdiff_t>(lineCount));
}

void RuntimeProfiler::ExportLog() {
  Log::Info("Exporting log...");
  const Phone& phone = AppWide<Phone>();
  if (phone.isEditor) return;
  ShareRequest request;
  request.AddFile(_logPath.string());
  phone.ShareSheet().Open(std::move(request));
}

void RuntimeProfiler::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("ExportLog", this, &RuntimeProfiler::ExportLog);
}

}  // namespace miravo
