/*
 * Gives each test an application, a temporary folder and a log of its own, and drives the frames
 * by hand. The constructor collects log entries and puts the test's files ahead of the shipped
 * resources. The destructor ends the application first, and only then checks for errors and
 * leftover objects.
 */
#include "support/AppTest.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/core/loop/Workers.h"

namespace miravo {
namespace {

class TestResources : public AssetLibrary {
 public:
  TestResources(const std::filesystem::path& own, const std::filesystem::path& shipped)
      : _own(own), _shipped(shipped) {}

  std::optional<std::string> ReadFile(const std::string& path) override {
    auto bytes = _own.ReadFile(path);
    return bytes ? bytes : _shipped.ReadFile(path);
  }

  std::vector<std::string> ListFiles(const std::string& folder) override {
    auto paths = _own.ListFiles(folder);
    std::ranges::copy(_shipped.ListFiles(folder), std::back_inserter(paths));
    // Sorted first because unique drops only neighbours; a path in both folders is then listed
    // once.
    std::ranges::sort(paths);
    paths.erase(std::ranges::unique(paths).begin(), paths.end());
    return paths;
  }

 private:
  FolderAssets _own;
  FolderAssets _shipped;
};

std::filesystem::path NewFolder() {
  // mkdtemp replaces the X's in place, so it needs a writable buffer, and the pattern then holds
  // the real path.
  std::string pattern = std::filesystem::temp_directory_path() / "miravo-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw IoError("Cannot create " + pattern);
  return pattern;
}

}  // namespace

AppTest::AppTest() : _folder(NewFolder()) {
  _application.emplace([this](LogLevel level, std::string_view message) {
    // Log entries can come from other threads, so each access to the log takes this lock.
    const std::scoped_lock lock(_logMutex);
    _log.emplace_back(level, message);
  });
  SetResources(Make<TestResources>(_folder, SourceFolder() / "resources"));
}

AppTest::~AppTest() {
  // Quitting first lets errors logged during shutdown be seen, and releases what the application
  // holds before objects are counted.
  Quit();
  EXPECT_THAT(TakeErrors(), IsEmpty());
  EXPECT_EQ(Object::Count(), 0) << "objects outlived the application";
  std::filesystem::remove_all(_folder);
}

void AppTest::RunFrames(int count, Seconds each) {
  for (int frame = 0; frame < count; ++frame) AppWide<FrameLoop>().RunFrame(each);
}

// Rounded to whole frames: half a second is 30 frames of 1/60 second.
void AppTest::RunFor(Seconds duration) { RunFrames(std::lround(duration / kFrame)); }

void AppTest::RunUntil(const std::function<bool()>& condition, int mostFrames) {
  for (int frame = 0; !condition(); ++frame) {
    if (frame == mostFrames) throw Error(Format("Still waiting after {0} frames.", frame));
    // Finished jobs are waited for before the frame, so that the frame can act on their results. A
    // condition that already holds runs no frame.
    AppWide<Workers>().WaitUntilIdle();
    RunFrames();
  }
}

void AppTest::RunInRealTimeUntil(const std::function<bool()>& condition,
                                 std::chrono::milliseconds most) {
  const auto end = std::chrono::steady_clock::now() + most;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) {
      throw Error(Format("Still waiting after {0} ms.", most.count()));
    }
    RunFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

std::vector<std::string> AppTest::TakeLog(LogLevel level) { return Take(level, level); }

std::vector<std::string> AppTest::TakeErrors() {
  return Take(LogLevel::Error, LogLevel::Exception);
}

std::vector<std::string> AppTest::Take(LogLevel least, LogLevel most) {
  const std::scoped_lock lock(_logMutex);
  std::vector<std::string> taken;
  // Erases and collects in one pass, so taken entries keep their order and the other levels stay
  // in the log.
  std::erase_if(_log, [&](const auto& entry) {
    const bool isWanted = entry.first >= least && entry.first <= most;
    if (isWanted) taken.push_back(entry.second);
    return isWanted;
  });
  return taken;
}

std::filesystem::path AppTest::SourceFolder() { return MIRAVO_SOURCE_DIR; }

std::filesystem::path AppTest::WriteFile(const std::string& path, std::string_view content) const {
  const auto file = _folder / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
  return file;
}

Ref<SceneObject> AppTest::Build(std::string_view text, const Ref<SceneObject>& parent) {
  // The count gives each template a new path, so a later one does not replace an earlier one.
  const std::string path = Format("Built{0}.prefab", ++_fileCount);
  WriteFile(path, text);
  return Instantiate(*Resources().Load<Template>(path), parent);
}

void AppTest::LoadScene(std::string_view objects) {
  const std::string name = Format("Built{0}", ++_fileCount);
  // Doubled braces stand for single ones: "[]" becomes {"children": []}.
  WriteFile("Scenes/" + name + ".scene", Format(R"({{"children": {0}}})", objects));
  AppWide<SceneManager>().Load(name);
}

}  // namespace miravo
