/*
 * Tests the performance log, the hidden button, the load timer and the staging label. Time moves
 * by frames of a chosen length, so samples and pauses fall where a test puts them. The profiler
 * gathers lines in a buffer and writes them to a file in one go, which is why the log tests look
 * at the buffer and the file in turn. The write finishes apart from the frames, so they wait for
 * the buffer to shrink before they judge the result.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include "debug/profiler/DebugUICanvasController.h"
#include "debug/profiler/InvisibleDebugButton.h"
#include "debug/profiler/ProfilerComponents.h"
#include "debug/profiler/RuntimeProfiler.h"
#include "debug/profiler/ScreenDebugHandler.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Strings.h"
#include "platform/core/loop/Clock.h"
#include "platform/device/Phone.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/widgets/input/Input.h"
#include "platform/widgets/text/Text.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;

class ProfilerTest : public AppTest {
 protected:
  ProfilerTest() {
    RegisterWidgetComponents();
    RegisterProfilerComponents();
    // Set before a test builds a profiler, whose log path lies under this folder.
    AppWide<Phone>().persistentDataPath = Folder() / "files";
  }

  // Drops empty lines, so the newline that ends the log adds no entry: "a\nb\n" gives two lines.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (const auto line : Split(text, '\n')) {
      if (!line.empty()) lines.emplace_back(line);
    }
    return lines;
  }

  /// Runs whole frames until that much scaled time has passed.
  static void RunSeconds(double seconds) {
    // The end is fixed once, so the loop overshoots by no more than about one frame of 0.1
    // seconds. Tests leave a margin for that, such as 49 or 50.5 seconds around a sample due at
    // 50.
    const double end = AppWide<Clock>().Time() + seconds;
    while (AppWide<Clock>().Time() < end) RunFrames(1, Seconds(0.1));
  }
};

TEST_F(ProfilerTest, ASampleLineHoldsSecondsWholeMebibytesAndFramesASecond) {
  // 2,500,000,000 bytes divided by 1,048,576 is 2384.19, and the fraction is cut off.
  EXPECT_EQ(RuntimeProfiler::SampleLine(5.25, 2'500'000'000, 1 / 0.0167f), "5.25,2384,59.88024\n");
  // One byte short of a mebibyte gives 0, so the figure is cut and not rounded.
  EXPECT_EQ(RuntimeProfiler::SampleLine(0, (1 << 20) - 1, 60), "0,0,60\n");
}

TEST_F(ProfilerTest, TheLogStartsAfreshAndGetsTheHeaderAndElevenSamplesOfRealFiguresAtOnce) {
  WriteFile("files/performance_log.csv", "an earlier run\n");
  // As from a button: in a frame, whose time gives the first sample its rate. What the program
  // holds shows in the memory column.
  RunFrames(2);
  const std::vector<char> held(size_t{24} << 20, 'x');
  const auto profiler = Build(R"({"RuntimeProfiler": {}})")->GetComponent<RuntimeProfiler>();
  RunFrames(1);
  // The old text is gone already, but the header is not in the file yet: it waits in the buffer
  // with the samples.
  EXPECT_EQ(ReadWholeFile(profiler->LogPath()), "");
  EXPECT_EQ(profiler->LogPath(), Folder() / "files/performance_log.csv");

  RunSeconds(49);
  // The header and the ten samples at 0, 5 and so on up to 45 seconds. The one at 50 seconds makes
  // twelve entries and starts the write.
  EXPECT_EQ(profiler->LogBuffer().size(), 11);
  EXPECT_EQ(ReadWholeFile(profiler->LogPath()), "");
  RunSeconds(1.5);
  RunUntil([&] { return profiler->LogBuffer().empty(); });
  const auto lines = Lines(ReadWholeFile(profiler->LogPath()));
  ASSERT_EQ(lines.size(), 12);
  EXPECT_EQ(lines[0], "Time,Memory(MB),FPS");
  for (size_t index = 1; index < lines.size(); ++index) {
    const auto columns = Split(lines[index], ',');
    ASSERT_EQ(columns.size(), 3) << lines[index];
    EXPECT_NEAR(*ParseNumber<double>(columns[0]), 5.0 * static_cast<double>(index - 1), 0.2);
    EXPECT_GE(*ParseNumber<int64_t>(columns[1]), 24) << lines[index];
    EXPECT_GT(*ParseNumber<double>(columns[2]), 0);
  }
}

TEST_F(ProfilerTest, ASampleTakenWhileTheLogIsWrittenWaitsForTheNextWrite) {
  RunFrames(2);
  const auto profiler = Build(R"({"RuntimeProfiler": {}})")->GetComponent<RuntimeProfiler>();
  RunFrames(1);
  // A pipe in place of the file holds the write until the test reads it.
  fs::remove(profiler->LogPath());
  // Opening a pipe for writing blocks until someone opens it for reading, so the write stays under
  // way for as long as the test wants.
  ASSERT_EQ(mkfifo(profiler->LogPath().c_str(), 0600), 0);
  // Whatever holds, the pipe is read below: the write would wait for it for ever.
  RunSeconds(50.5);
  // The entries stay in the buffer while they are being written, and the sample at 55 seconds
  // joins them as the thirteenth.
  EXPECT_EQ(profiler->LogBuffer().size(), 12);
  RunSeconds(5);
  EXPECT_EQ(profiler->LogBuffer().size(), 13);
  const std::string kept = profiler->LogBuffer().back();

  // Non-blocking, so that the open returns at once even if no writer is there.
  const int pipe = open(profiler->LogPath().c_str(), O_RDONLY | O_NONBLOCK);
  std::string written;
  // A read of 0 bytes means either that no writer has come yet or that the writer has closed the
  // pipe. Only after some bytes have arrived is it taken as the end. A failed read, as when the
  // pipe is empty for now, just goes round again. With 300 turns of at most 100 milliseconds each,
  // the wait ends after about 30 seconds.
  for (int turn = 0, isOpenForWriting = 0; turn < 300; ++turn) {
    pollfd wait{.fd = pipe, .events = POLLIN};
    poll(&wait, 1, 100);
    char bytes[4096];
    const ssize_t count = read(pipe, bytes, sizeof bytes);
    if (count > 0) {
      written.append(bytes, static_cast<size_t>(count));
      isOpenForWriting = 1;
    } else if (count == 0 && isOpenForWriting) {
      break;
    }
  }
  close(pipe);
  // Only the twelve written entries are removed, so the late sample is left alone in the buffer.
  RunUntil([&] { return profiler->LogBuffer().size() == 1; });
  EXPECT_EQ(Lines(written).size(), 12);
  EXPECT_EQ(profiler->LogBuffer().front(), kept);
}

TEST_F(ProfilerTest, ASecondProfilerGivesWayAndTheLogIsSharedFromTheFile) {
  const auto first = Build(R"({"name": "First", "RuntimeProfiler": {}})");
  const auto second = Build(R"({"name": "Second", "RuntimeProfiler": {}})");
  RunFrames(1);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(RuntimeProfiler::Instance(), first->GetComponent<RuntimeProfiler>().Get());

  struct Sheet : Object, IShareSheet {
    void Open(ShareRequest request) override { files.push_back(request.items.at(0).path); }
    std::vector<std::string> files;
  };
  const auto sheet = Make<Sheet>();
  AppWide<Phone>().shareSheet = sheet;
  first->GetComponent<RuntimeProfiler>()->ExportLog();
  EXPECT_THAT(sheet->files, ElementsAre((Folder() / "files/performance_log.csv").string()));
  AppWide<Phone>().isEditor = true;
  first->GetComponent<RuntimeProfiler>()->ExportLog();
  // In the editor the export is only logged, so the sheet still holds the one file from before.
  EXPECT_EQ(sheet->files.size(), 1);
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("Exporting log..."));
  AppWide<Phone>().shareSheet = nullptr;
}

TEST_F(ProfilerTest, TheHiddenButtonFiresOnQuickPressesAnywhereAndStartsAgainAfterAPause) {
  const auto object = Build(R"({"InvisibleDebugButton": {"triggerClickCount": 3}})");
  int fired = 0;
  object->GetComponent<InvisibleDebugButton>()->onTrigger.Add(&*object, [&] { ++fired; });
  // A finger comes down anywhere, so long after the one before.
  const auto press = [&](double after) {
    // Rounded because 0.6 / 0.1 comes out just below 6 in floating point, and cutting it off would
    // run five frames instead of six.
    RunFrames(static_cast<int>(std::lround(after / 0.1)), Seconds(0.1));
    AppWide<Input>().Touch(0, TouchPhase::Began, {10, 10});
    // A frame of no length lets the press be seen without adding to the pause before the next one.
    RunFrames(1, Seconds(0));
    AppWide<Input>().Touch(0, TouchPhase::Ended, {10, 10});
  };
  press(0.4);
  press(0.4);
  press(0.4);
  EXPECT_EQ(fired, 1);
  press(0.4);
  press(0.4);
  // Two presses had counted when this one came too late. It starts a new count as its first press,
  // so the two that follow reach three and fire.
  press(0.6);
  EXPECT_EQ(fired, 1) << "The count starts again at a late press.";
  press(0.4);
  press(0.4);
  EXPECT_EQ(fired, 2);

  Build(R"({"InvisibleDebugButton": {}})");
  RunFrames(1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Trigger click count must be greater than 0")));
}

TEST_F(ProfilerTest, TheTimeSpanShowsWhileMeasuringAndOnceMeasured) {
  AppWide<Clock>().SetUtcNow(AppWide<Clock>().UtcNow());
  const auto handler = Make<ScreenDebugHandler>();
  handler->EndLogging();
  EXPECT_FALSE(handler->CanShow());
  EXPECT_EQ(handler->LoadSceneTimeSpan(), 0);

  handler->StartLogging();
  EXPECT_TRUE(handler->CanShow());
  RunFrames(3, Seconds(0.25));
  handler->EndLogging();
  EXPECT_NEAR(handler->LoadSceneTimeSpan(), 0.75, 0.01);
  EXPECT_TRUE(handler->CanShow());
  RunFrames(1, Seconds(0.25));
  // There was no new start, so the extra frame must not count: the span stays at 0.75 instead of
  // growing to 1.
  handler->EndLogging();
  EXPECT_NEAR(handler->LoadSceneTimeSpan(), 0.75, 0.01) << "It measures only while it logs.";

  handler->ResetTimeSpan();
  EXPECT_FALSE(handler->CanShow());
  EXPECT_EQ(handler->LoadSceneTimeSpan(), 0);
}

TEST_F(ProfilerTest, TheStagingLabelSaysSoOnlyOutsideProduction) {
  for (const auto& [environment, label] :
       {std::pair{"DEVELOPMENT", "STAGING"}, std::pair{"PRODUCTION", ""}}) {
    WriteFile("Settings.json", Format(R"({{"Environment": "{0}"}})", environment));
    // The second turn writes other settings under the same name, so loaded resources are let go
    // before the canvas reads them.
    Resources().ReleaseUnused();
    const auto canvas = Build(R"({"DebugUICanvasController": {"_text": "Label"},
                                  "children": [{"name": "Label", "Text": {}}]})");
    EXPECT_EQ(canvas->Find("Label")->GetComponent<Text>()->GetText(), label) << environment;
    LoadScene();
    RunFrames(1);
    ASSERT_TRUE(canvas) << "It is kept across scenes.";
    // The canvas outlives scene changes, so it is destroyed by hand before the next turn builds
    // another.
    canvas->DestroyNow();
  }
}

}  // namespace
}  // namespace miravo
