#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/loop/Application.h"
#include "platform/core/loop/Waits.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/scene/templates/ComponentRegistry.h"
#include "platform/scene/templates/Template.h"

namespace miravo {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

/// A test with an application of its own. It fails if it leaves an object in memory, or if an error
/// is logged that it does not take with `TakeErrors`.
///
/// The built-in resources are the files that the test writes, and then those of resources/.
class AppTest : public testing::Test {
 protected:
  static constexpr Seconds kFrame{1.0 / 60};

  AppTest();
  ~AppTest() override;

  static void RunFrames(int count = 1, Seconds each = kFrame);
  static void RunFor(Seconds duration);

  /// Runs frames, and lets the workers finish between them, until the condition holds.
  static void RunUntil(const std::function<bool()>& condition, int mostFrames = 3600);

  /// Runs frames as the wall clock goes until the condition holds, for work on threads of its own
  /// such as HTTP transfers. Throws after `most`.
  static void RunInRealTimeUntil(const std::function<bool()>& condition,
                                 std::chrono::milliseconds most = std::chrono::seconds(10));

  template <class T>
  static T Await(const Task<T>& task) {
    RunUntil([&] { return task.IsDone(); });
    return task.Get();
  }

  /// Ends the application now, instead of with the test.
  void Quit() { _application.reset(); }

  /// The entries of one level so far, which are then forgotten.
  std::vector<std::string> TakeLog(LogLevel level);
  /// The error and exception entries.
  std::vector<std::string> TakeErrors();

  static std::filesystem::path SourceFolder();
  /// An empty folder of this test's own.
  const std::filesystem::path& Folder() const { return _folder; }
  std::filesystem::path WriteFile(const std::string& path, std::string_view content) const;

  /// Instantiates a template that is given as text.
  Ref<SceneObject> Build(std::string_view text, const Ref<SceneObject>& parent = nullptr);
  /// Replaces the scene with one whose top objects are given as a JSON array.
  void LoadScene(std::string_view objects = "[]");

 private:
  std::vector<std::string> Take(LogLevel least, LogLevel most);

  std::filesystem::path _folder;
  int _fileCount = 0;
  std::mutex _logMutex;
  std::vector<std::pair<LogLevel, std::string>> _log;
  std::optional<Application> _application;
};

}  // namespace miravo
