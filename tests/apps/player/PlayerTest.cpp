/*
 * Each test starts the player as a child process and judges it by its exit status, its printed
 * text and the files it leaves. A test first writes the tours, scenes or media it needs into its
 * own folder; the player runs inside that folder, so relative names in options and tours resolve
 * there. Runs within one test share the folder, so a later run replaces the tour, the output and
 * any screenshots of the same name. Whatever has to outlive a run must therefore be read into
 * memory before the next.
 */
#include <sys/wait.h>

#include <cstdlib>

#include "platform/media/codecs/MovieEncoder.h"
#include "platform/render/pictures/PictureFiles.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using testing::Not;
using testing::StartsWith;

/// Runs the real program, in the test's folder.
class PlayerTest : public AppTest {
 protected:
  struct Outcome {
    int status;
    std::string output;
  };

  // Both arguments reach the shell unquoted, so one string can carry several words, and a caller
  // puts its own quotes around a path that may hold spaces. The environment goes to env, which
  // takes assignments such as NAME=value as well as "-u NAME" to remove a variable; when it is
  // empty, env just starts the player.
  Outcome Run(const std::string& options, const std::string& environment = "") {
    const int status = std::system(Format("cd '{0}' && env {1} '{2}' {3} >output 2>&1",
                                          Folder().string(), environment, MIRAVO_PLAYER, options)
                                       .c_str());
    // The redirection takes place after the cd, so the file lies in the test's folder, with the
    // error stream merged into it. The text is copied into the outcome because the next run
    // overwrites that file.
    return {WEXITSTATUS(status), Resources().ReadFile("output").value()};
  }

  // The fixed file name is what lets tests expect failures as "t.tour:LINE", and the fixed size is
  // what their pixel positions and picture widths rely on.
  Outcome RunTour(std::string_view steps, const std::string& environment = "") {
    WriteFile("t.tour", steps);
    return Run(Format("--headless --size 360x780 --script t.tour --scene '{0}'",
                      SourceFolder() / "tests/apps/player/scene/Buttons.scene"),
               environment);
  }
};

TEST_F(PlayerTest, TheShowcasesTourHoldsAndIsTheSameEveryTime) {
  // The showcase needs no content server; naming one keeps the player from serving a built tree.
  const auto options =
      Format("--headless --size 180x390 --script '{0}' --scene '{1}' --cdn http://127.0.0.1:9",
             SourceFolder() / "sample/tours/showcase.tour",
             SourceFolder() / "sample/showcase/Showcase.scene");
  const auto [status, output] = Run(options);
  ASSERT_EQ(status, 0) << output;
  // An opening bracket anywhere in the output counts as a log entry.
  EXPECT_THAT(output, Not(HasSubstr("["))) << "something was logged";
  const Bitmap fireworks = ReadPicture(Folder() / "showcase-2.png");
  EXPECT_EQ(fireworks.Height(), 390);
  // The two moments have to differ, or the comparison of the two runs below would also pass for a
  // scene that never moves.
  EXPECT_FALSE(fireworks == ReadPicture(Folder() / "showcase-1.png"));

  // The second run writes its screenshots over the first run's; the picture compared with them was
  // decoded before.
  ASSERT_EQ(Run(options).status, 0);
  EXPECT_TRUE(fireworks == ReadPicture(Folder() / "showcase-2.png"));
}

TEST_F(PlayerTest, ATapReachesOnlyWhatAFingerWould) {
  const auto [status, output] = RunTour(
      "tap Covered\n tap Disabled\n"
      "drag Corner 200 0\n tree\n");
  EXPECT_EQ(status, 0);
  // The printed line for Covered shows that the tree was really written, so the absence of
  // "Clicked" means that none of the three gestures clicked anything.
  EXPECT_THAT(output, AllOf(HasSubstr("\n  Covered [RectTransform]"), Not(HasSubstr("Clicked"))));

  // The counterpart of the tour above: a plain tap on Corner does bring up Clicked, so its absence
  // there is no accident of the scene.
  const auto tapped = RunTour(
      "tap Screen/Corner\n wait Corner/Clicked 0\n screenshot shots/a.png\n"
      "tap Field\n type \"hi there\"\n key escape\n wait Entered 0\n");
  EXPECT_EQ(tapped.status, 0) << tapped.output;
  // Bitmap rows count from the bottom, so row 730 of 780 lies about 50 pixels below the top edge.
  EXPECT_EQ(ReadPicture(Folder() / "shots/a.png").At(50, 730), (Color{0, 1, 0}));
}

TEST_F(PlayerTest, APausedApplicationGetsNoFrames) {
  const auto [status, output] = RunTour("pause\n tap Corner\n wait Clicked 1\n");
  EXPECT_EQ(status, 1);
  EXPECT_THAT(output, HasSubstr("t.tour:3"));
  EXPECT_EQ(RunTour("pause\n resume\n tap Corner\n wait Clicked 1\n").status, 0);
}

TEST_F(PlayerTest, ALogEntryIsWaitedForOnlyOnce) {
  WriteFile("Torn.png", "torn");
  WriteFile("Torn.scene", R"({"children": [{"name": "a", "SpriteRenderer": {"sprite": "Torn"}}]})");
  WriteFile("t.tour", "wait-log \"not a usable picture\"\nwait-log \"not a usable picture\" 1");
  const auto [status, output] = Run("--headless --script t.tour --scene Torn.scene");
  EXPECT_EQ(status, 1);
  EXPECT_THAT(output, AllOf(HasSubstr("t.tour:2"), HasSubstr("was not logged within 1 s")));
}

// Each kind of asset is missing once, and the output must name every one of the five files while
// the tour still finds the text object and exits with 0.
TEST_F(PlayerTest, AMissingPictureFontSoundOrVideoIsLoggedAndTheSceneIsStillShown) {
  WriteFile("Bare.scene", R"({"children": [{"name": "Screen", "Canvas": {}, "children": [
    {"name": "a", "Image": {"sprite": "No.png"}, "AudioSource": {"clip": "No.wav"}},
    {"name": "b", "RawImage": {"texture": "No.jpg"}, "VideoPlayer": {"media": "No.mp4"}},
    {"name": "c", "Text": {"text": "c", "font": "No.ttf"}}]}]})");
  WriteFile("t.tour", "wait c 0\nscreenshot a.png");
  const auto [status, output] = Run("--headless --size 64x64 --script t.tour --scene Bare.scene");
  EXPECT_EQ(status, 0) << output;
  for (const char* file : {"No.png", "No.wav", "No.jpg", "No.mp4", "No.ttf"}) {
    EXPECT_THAT(output, HasSubstr(file));
  }
}

TEST_F(PlayerTest, AFailingStepSaysWhereAndWhyAndSavesAScreenshot) {
  const auto [status, output] = RunTour("frames 1\ntap Corners\ntree");
  EXPECT_EQ(status, 1);
  EXPECT_THAT(output, HasSubstr("t.tour:2: tap Corners\n"
                                "  No active object is named 'Corners'.\n"
                                "  The nearest names on screen:\n"
                                "    Screen/Corner\n"));
  EXPECT_EQ(ReadPicture(Folder() / "tour-failure.png").Width(), 360);
}

TEST_F(PlayerTest, RefusesABadTour) {
  // The first case puts a valid tree step before the unknown one. As the output may not hold
  // "[Canvas]", the tour has to be refused before its first step runs. The case "orner" shows that
  // part of a name, here of Corner, is not enough to find an object.
  const std::pair<const char*, const char*> cases[] = {
      {"tree\njump", "t.tour:2: jump\n  There is no step 'jump'"},
      {"drag Corner 1", "The step is written: drag NAME DX DY"},
      {"frames many", "'many' is not a whole number"},
      {"key Hyper", "There is no key 'Hyper'"},
      {"tap \"Far", "The quote is not closed"},
      {"tap orner", "No active object is named 'orner'"},
      {"tap \"Far away\"", "'Far away' is off the screen"},
      {"host not-json", "host not-json\n  envelope: parse error"},
      {"phone permission camera maybe",
       "The phone's command is written: phone permission NAME allow|deny|deny-always|dismiss"},
  };
  for (const auto& [steps, message] : cases) {
    const auto [status, output] = RunTour(steps);
    EXPECT_EQ(status, 1) << steps;
    EXPECT_THAT(output, AllOf(HasSubstr(message), Not(HasSubstr("[Canvas]"))));
  }
}

TEST_F(PlayerTest, ServesItsContentTreeOnLoopbackUnlessAServerIsNamed) {
  WriteFile("tree/8.17.0/bookShelf.json", "{}");
  const auto tour = [&](const std::string& extra) {
    return Run(Format("--headless --script t.tour --content tree {0} --scene '{1}'", extra,
                      SourceFolder() / "tests/apps/player/scene/Buttons.scene"));
  };
  // The expected text stops right after the colon, so the test holds for whatever port the server
  // gets. The same tour serves both runs: with a server named, the entry never comes and the wait
  // fails.
  WriteFile("t.tour", R"(wait-log "serves the content of 'tree' at http://127.0.0.1:" 1)");
  const auto [served, servedOutput] = tour("");
  EXPECT_EQ(served, 0) << servedOutput;
  const auto [named, namedOutput] = tour("--cdn http://cdn.example");
  EXPECT_EQ(named, 1) << namedOutput;
}

TEST_F(PlayerTest, ThePhoneKeepsItsFoldersWhereTheDataOptionSays) {
  WriteFile("t.tour", "phone permission camera deny\nphone internet off\nframes 2");
  const auto [status, output] =
      Run(Format("--headless --script t.tour --platform ios --runtime editor --data phone "
                 "--scene '{0}'",
                 SourceFolder() / "tests/apps/player/scene/Buttons.scene"));
  EXPECT_EQ(status, 0) << output;
  for (const char* folder : {"files", "gallery", "shared"}) {
    EXPECT_TRUE(std::filesystem::is_directory(Folder() / "phone" / folder)) << folder;
  }
}

// The stand step works only in the park, so it tells the sources apart: it succeeds without a
// camera option and fails once a picture is named.
TEST_F(PlayerTest, TheCameraLooksIntoTheParkUnlessAnotherSourceIsNamed) {
  WriteFile("park.tour", "stand 2 1.6 3 45 5\nframes 2");
  const auto [inPark, parkOutput] = Run("--headless --script park.tour");
  EXPECT_EQ(inPark, 0) << parkOutput;

  Bitmap picture(64, 48);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) picture.Set(x, y, Color(x / 64.0f, y / 48.0f, 0.5f));
  }
  WritePng(picture, Folder() / "view.png");
  WriteFile("picture.tour", "wait-log \"The phone's camera looks at 'view.png'\" 1");
  const auto [atPicture, pictureOutput] = Run("--headless --script picture.tour --camera view.png");
  EXPECT_EQ(atPicture, 0) << pictureOutput;
  const auto [standing, standingOutput] = Run("--headless --script park.tour --camera view.png");
  EXPECT_EQ(standing, 1);
  EXPECT_THAT(standingOutput, HasSubstr("There is no park to stand in"));

  // The movie must be finished before the player starts, since the player opens the file from
  // another process.
  MovieEncoder movie(Folder() / "walk.mp4", {.width = 64, .height = 48, .hasSound = false});
  movie.AddPicture(picture, Seconds(0));
  movie.AddPicture(picture, Seconds(0.5));
  movie.Finish();
  WriteFile("video.tour", "wait-log \"The phone's camera looks at 'walk.mp4'\" 1\nframes 90");
  const auto [atVideo, videoOutput] = Run("--headless --script video.tour --camera walk.mp4");
  EXPECT_EQ(atVideo, 0) << videoOutput << "played through to its start again";
}

TEST_F(PlayerTest, RandomInputPlaysTheSameStepsForTheSameSeed) {
  const auto options =
      Format("--headless --size 360x780 --scene '{0}' --cdn http://127.0.0.1:9 --monkey",
             SourceFolder() / "tests/apps/player/scene/Buttons.scene");
  // The seed and the number 150 follow the --monkey option that ends the shared options.
  const auto digest = [&](std::string_view seed) {
    const auto [status, output] = Run(Format("{0} {1} 150", options, seed));
    EXPECT_EQ(status, 0) << output;
    // "digest is " takes 10 characters, so 26 keep the 16 after it and leave out the rest of the
    // output. Without a digest the whole output is returned, and the check on its beginning then
    // fails and shows it.
    const size_t at = output.find("digest is ");
    return at == std::string::npos ? output : output.substr(at, 26);
  };
  const std::string first = digest("5");
  EXPECT_THAT(first, StartsWith("digest is "));
  EXPECT_EQ(digest("5"), first);
  EXPECT_NE(digest("6"), first);
}

TEST_F(PlayerTest, SaysWhatIsMissingWhenItCannotStart) {
  WriteFile("t.tour", "frames 1");
  // All the runs happen while this array is filled, in the order written, and each outcome keeps
  // its own text. The first entry rewrites t.tour, so the later entries that name it find the step
  // "tree" in it.
  const std::pair<Outcome, const char*> cases[] = {
      {RunTour("tree", "__EGL_VENDOR_LIBRARY_FILENAMES=/none"), "install the packages libegl1"},
      {Run("", "-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR"), "Use --headless"},
      {Run("--size 540"), "expected WIDTHxHEIGHT"},
      {Run("--headless"), "needs --script or --monkey"},
      {Run("--headless --monkey 7 many"), "expected a whole number"},
      {Run("--headless --monkey 7 1 --script t.tour"), "--script excludes --monkey"},
      {Run("--platform windows"), "windows not in {android,ios}"},
      {Run("--world atlantis"),
       "atlantis not in {magic,posters,venue,collectibles,tundrel1stAnniversary,game}"},
      {Run("--language en-GB"), "en-GB not in {en-US,zh-HK,zh-CN,ja,ko}"},
      {Run("--account guest"), "guest not in {Logged_In,Guest}"},
      {Run("--camera nothing.mp4"), "expected park, an existing file or a video device"},
      {Run("--headless --script t.tour --camera /dev/video-none"),
       "There is no video device /dev/video-none."},
  };
  for (const auto& [outcome, message] : cases) {
    EXPECT_NE(outcome.status, 0);
    EXPECT_THAT(outcome.output, HasSubstr(message));
  }
}

}  // namespace
}  // namespace miravo
