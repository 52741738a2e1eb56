#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/base/DateTime.h"
#include "platform/scene/Component.h"

namespace miravo {

/// Samples the memory that the program holds and the frame rate every `LOGInterval` for the rest
/// of the run, and appends them to "performance_log.csv" in the persistent data folder, which
/// each run starts afresh. Lines are written `LOGBufferSize` at a time, the header counting as
/// one; a sample taken while a write is under way waits for the next one.
///
/// There is one profiler in a run: it keeps its object across scene loads, and a second one
/// destroys its own object as it wakes.
class RuntimeProfiler final : public Component {
 public:
  static constexpr Seconds LOGInterval{5};
  static constexpr size_t LOGBufferSize = 12;
  static constexpr std::string_view kHeader = "Time,Memory(MB),FPS\n";
  static constexpr std::string_view kLogFileName = "performance_log.csv";

  /// The live profiler, or none.
  static RuntimeProfiler* Instance();

  /// One line of the file: seconds since the start of the run, the held memory in whole MiB and
  /// frames a second.
  static std::string SampleLine(double seconds, uint64_t allocatedBytes, float framesPerSecond);

  const std::filesystem::path& LogPath() const { return _logPath; }
  /// The lines that wait for a write, the header among them until the first write.
  const std::vector<std::string>& LogBuffer() const { return _logBuffer; }

  /// Hands the file, as written so far, to the system's share sheet; in the editor it only logs.
  void ExportLog();

  void Methods(MethodList& methods) override;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  Task<> Sample();
  void AddToLog(std::string line);
  Task<> Write(size_t lineCount);

  std::filesystem::path _logPath;
  std::vector<std::string> _logBuffer{std::string(kHeader)};
  bool _isWriting = false;
  /// The wall clock at the start of the last two frames: a headless run's frame clock steps by
  /// a fixed 1/60 s, and the rate should show what the frames really cost.
  std::chrono::steady_clock::time_point _frameStart;
  std::chrono::steady_clock::duration _lastFrame{};
};

}  // namespace miravo
