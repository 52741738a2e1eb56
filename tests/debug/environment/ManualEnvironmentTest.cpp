/*
 * Drives the developer's environment screen through the client's start-up and checks the
 * storybooks it lists, the choices it stores and what the broker hears from it. Two loopback
 * servers take part: ShellTest's answers for PELKO_QA, and _servers answers for other environments
 * with what Reply() last set. Hold() and Release() bracket a slow answer, so a test can change the
 * choice or destroy the screen while a request is under way. A typical test sets replies, chooses
 * in a dropdown, waits with AwaitList() and reads the labels.
 */
#include <atomic>
#include <map>
#include <thread>

#include "debug/environment/EnvironmentComponents.h"
#include "debug/environment/ManuallySetEnviromentUiController.h"
#include "debug/environment/ManuallySettingUiController.h"
#include "debug/profiler/ProfilerComponents.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/Dropdown.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/text/Text.h"
#include "shell/ShellTest.h"
#include "shell/storage/PrefsUtil.h"

namespace miravo {
namespace {

using Controller = ManuallySetEnviromentUiController;
using Environment = Controller::Environment;

constexpr std::string_view kStageShelf = R"({"Storybooks": {"stage-only": {}}})";

/// The developer's start screen in the client-start scene, over content servers of its own: each
/// environment but QA, which is the shell's server, answers below "/env/NAME".
class ManualEnvironmentTest : public ShellTest {
 protected:
  ManualEnvironmentTest() {
    RegisterEnvironmentComponents();
    RegisterProfilerComponents();
    std::filesystem::create_directories(AppWide<Phone>().persistentDataPath);
    WriteFile("Settings.json", R"({"ProjectSymbols": {"EXPORT_NATIVE": true},
                                   "DebugSymbols": {"MANUALLY_ENVIROMENT_SETTING": true}})");
    Resources().ReleaseUnused();

    _servers.Route("GET", "/env/*", [this](const ServedRequest& request) {
      // The name runs from index 5, past "/env/", to the next slash: in /env/PELKO_DEV/x that
      // slash is at 14, so 9 characters are taken.
      const std::string name = request.path.substr(5, request.path.find('/', 5) - 5);
      while (IsHeld(name)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      // Locked only after the wait, because Hold() needs the same mutex to end it. The reply is
      // looked up now, so one set during the hold counts, and _answers rises before the response
      // goes out.
      const std::scoped_lock lock(_mutex);
      ++_answers;
      const auto reply = _replies.find(name);
      return reply == _replies.end() ? ServedResponse{.status = 404} : reply->second;
    });
    _servers.Start();
    const auto at = [this](std::string_view name) {
      return _servers.Url("/env/" + std::string(name));
    };
    // VANTOR_PROD_VPN is left out and VANTOR_STAGE_VPN points at a port that this fixture does not
    // serve, which gives the bad-server test two kinds of missing server.
    WriteFile("EnvironmentServers.json",
              Format(R"({{"PELKO_DEV": "{0}", "PELKO_QA": "{1}", "PELKO_STAGE": "{2}",
                          "VANTOR_LATEST_VPN": "{3}", "VANTOR_STAGE_VPN": "http://127.0.0.1:1"}})",
                     at("PELKO_DEV"), CdnEndpoint(), at("PELKO_STAGE"), at("VANTOR_LATEST_VPN")));
  }
  ~ManualEnvironmentTest() override {
    // Frees a handler still waiting in its loop, which would otherwise never return. The server is
    // stopped here because it is declared first and would outlive the replies its handler reads.
    Hold("");
    _servers.Stop();
  }

  /// Until another is held, the environment's server holds its answers.
  void Hold(std::string environment) {
    const std::scoped_lock lock(_mutex);
    _heldEnvironment = std::move(environment);
  }
  bool IsHeld(const std::string& environment) {
    const std::scoped_lock lock(_mutex);
    return _heldEnvironment == environment;
  }

  void Reply(std::string environment, ServedResponse response) {
    const std::scoped_lock lock(_mutex);
    _replies[std::move(environment)] = std::move(response);
  }

  /// Starts the client and waits for the first list.
  Controller& Open() {
    StartClient();
    _screen = AppWide<SceneManager>().SceneRoot().GetComponentInChildren<Controller>();
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to return
    // a reference.
    EXPECT_TRUE(_screen) << "The start-up showed no environment screen.";
    AwaitList();
    return *_screen;
  }

  /// Lets the held answer go, and the module take it in.
  void Release() {
    // Read before letting go, or the answer could be counted before the wait begins and the wait
    // would never end.
    const int answers = _answers;
    Hold("");
    RunInRealTimeUntil([&] { return _answers > answers; });
    // The count rises before the answer is sent, and a test that expects no change has nothing to
    // watch for, so a fixed 300 ms passes instead.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    RunInRealTimeUntil([&] { return std::chrono::steady_clock::now() >= end; });
  }

  void AwaitList() {
    RunInRealTimeUntil([&] { return _screen->IsListReady(); });
    RunFrames(1);
  }

  Dropdown& DropdownAt(std::string_view path) const {
    return *_screen->Owner().Find(path)->GetComponent<Dropdown>();
  }
  std::string Shown(std::string_view path) const {
    const Dropdown& dropdown = DropdownAt(path);
    return dropdown.Options().at(dropdown.Value());
  }

  std::vector<std::string> Storybooks() const {
    std::vector<std::string> names;
    for (const auto& button : _screen->Owner().Find("Storybooks/Viewport/List")->Children()) {
      names.push_back(button->GetComponentInChildren<Text>()->GetText());
    }
    return names;
  }
  // Finds the button by its object's name, while Storybooks() reads the label inside it.
  void TapStorybook(std::string_view name) const {
    _screen->Owner()
        .Find(std::string("Storybooks/Viewport/List/") + std::string(name))
        ->GetComponent<Button>()
        ->OnClick.Raise();
  }

  LoopbackServer _servers;
  std::map<std::string, ServedResponse> _replies;
  std::string _heldEnvironment;
  // Raised in the route handler under the lock but read by Release() without it, hence atomic.
  std::atomic<int> _answers = 0;
  Ref<Controller> _screen;
};

TEST_F(ManualEnvironmentTest, AFirstRunListsTheQaServerAndAStorybookStartsAsTheHostWouldStartIt) {
  std::vector<std::string> heard;
  // One handler serves all four events, so heard also records the order among them.
  for (auto* event : {&broker.OnReceivedAppLanguage, &broker.OnReceivedCdnEndpoint,
                      &broker.OnReceivedAccountType, &broker.OnReceivedArWorld}) {
    event->Add(&owner, [&](const std::string& value) { heard.push_back(value); });
  }
  Open();
  EXPECT_EQ(Shown(Controller::EnvironmentDropdownPath), "PELKO_QA");
  EXPECT_EQ(Shown(Controller::LanguageDropdownPath), "enUS");
  EXPECT_EQ(Shown(Controller::AccountTypeDropdownPath), "Guest");
  // One more than EnvironmentServers.json names: VANTOR_PROD_VPN can be chosen although it has no
  // server.
  EXPECT_EQ(DropdownAt(Controller::EnvironmentDropdownPath).Options().size(), 6);
  EXPECT_THAT(Storybooks(), ElementsAre("magic", "second", "gated"));
  EXPECT_EQ(_bookShelfRequests, 1);

  const auto toggle = _screen->Owner().Find("Options")->Children().at(0)->GetComponent<Toggle>();
  EXPECT_EQ(toggle->Owner().GetComponentInChildren<Text>()->GetText(), "QuickStart");
  EXPECT_FALSE(Setting().QuickStart);
  toggle->SetIsOn(true);
  EXPECT_TRUE(Setting().QuickStart);

  // SetValue takes an option's index, and the enum value fits because the options stand in the
  // enum's order. The choice is stored at once, and by name instead of index.
  DropdownAt(Controller::LanguageDropdownPath).SetValue(static_cast<int>(Language::NONE));
  DropdownAt(Controller::AccountTypeDropdownPath).SetValue(0);
  EXPECT_EQ(PrefsUtil::GetString(Controller::LanguageKey), "NONE");
  EXPECT_EQ(PrefsUtil::GetString(Controller::AccountTypeKey), "Logged_In");

  TapStorybook("magic");
  EXPECT_FALSE(_screen->Owner().IsActiveSelf());
  EXPECT_TRUE(PrefsUtil::GetBool(Controller::QuickStartKey));
  RunFrames(1);
  // The order matters: language, content server and account type come before the storybook. The
  // language stored as NONE goes out as "none", and the storybook magic as "Magic".
  EXPECT_THAT(heard, ElementsAre("none", CdnEndpoint(), "Logged_In", "Magic"));
  RunInRealTimeUntil([&] { return CurrentScene() == "Main"; });
  EXPECT_EQ(Setting().AccountType, AccountType::LoggedIn);
  EXPECT_EQ(Setting().StoryBookConfig->ArWorldName(), "park");
  AwaitUpdateFailure();
}

TEST_F(ManualEnvironmentTest, StoredChoicesComeBackAndOnesThatAreNoMembersFallBackToTheSecond) {
  // Set before Open(), because the screen takes up the stored choices as it starts.
  PrefsUtil::SetString(Controller::EnvironmentKey, "PELKO_STAGE", true);
  PrefsUtil::SetString(Controller::LanguageKey, "Klingon", true);
  // A number is no member name either, so it must not be turned into an account type.
  PrefsUtil::SetString(Controller::AccountTypeKey, "7", true);
  PrefsUtil::SetBool(Controller::QuickStartKey, true, true);
  Reply("PELKO_STAGE", {.body = std::string(kStageShelf)});
  Open();
  EXPECT_EQ(Shown(Controller::EnvironmentDropdownPath), "PELKO_STAGE");
  EXPECT_EQ(Shown(Controller::LanguageDropdownPath), "enUS");
  EXPECT_EQ(Shown(Controller::AccountTypeDropdownPath), "Guest");
  EXPECT_THAT(Storybooks(), ElementsAre("stage-only"));
  EXPECT_TRUE(Setting().QuickStart);
  EXPECT_THAT(_screen->Owner().Find("Footer/AppVersion")->GetComponent<Text>()->GetText(),
              testing::StartsWith("8.17.0 [DEVELOPMENT]\nBundleId:com.miravo.park.staging"));
}

TEST_F(ManualEnvironmentTest, AnEarlierListThatArrivesLaterAddsNothing) {
  Open();
  Reply("PELKO_DEV", {.body = R"({"Storybooks": {"dev-only": {}}})"});
  Reply("PELKO_STAGE", {.body = std::string(kStageShelf)});
  Dropdown& environments = DropdownAt(Controller::EnvironmentDropdownPath);

  Hold("PELKO_DEV");
  // DEV's request hangs while STAGE's is answered, since a held handler waits only on its own
  // name.
  environments.SetValue(static_cast<int>(Environment::PELKO_DEV));
  environments.SetValue(static_cast<int>(Environment::PELKO_STAGE));
  // Waiting here puts STAGE's answer into the count before Release() reads it; otherwise Release()
  // could take it for DEV's.
  AwaitList();
  EXPECT_THAT(Storybooks(), ElementsAre("stage-only"));
  Release();
  EXPECT_THAT(Storybooks(), ElementsAre("stage-only"));
  EXPECT_EQ(PrefsUtil::GetString(Controller::EnvironmentKey), "PELKO_STAGE");

  // Nor does one that fails late empty the newer list.
  Reply("PELKO_DEV", {.status = 500});
  Hold("PELKO_DEV");
  environments.SetValue(static_cast<int>(Environment::PELKO_DEV));
  environments.SetValue(static_cast<int>(Environment::PELKO_QA));
  AwaitList();
  Release();
  EXPECT_THAT(Storybooks(), ElementsAre("magic", "second", "gated"));
  // Other errors may be logged; only the message for a failed list is ruled out, as it would
  // concern a choice already replaced.
  for (const auto& error : TakeErrors()) {
    EXPECT_THAT(error, testing::Not(HasSubstr("Failed to setup storybooks"))) << error;
  }
}

TEST_F(ManualEnvironmentTest, AScreenThatGoesWhileAServerIsSlowLeavesNothingRunning) {
  Open();
  Reply("PELKO_DEV", {.body = R"({"Storybooks": {"dev-only": {}}})"});
  Hold("PELKO_DEV");
  DropdownAt(Controller::EnvironmentDropdownPath)
      .SetValue(static_cast<int>(Environment::PELKO_DEV));
  RunFrames(2);
  // As when the start-up scene goes.
  _screen->Owner().Destroy();
  RunFrames(1);
  // The answer now comes for a screen that has been destroyed; work that carried on and failed
  // would leave an error for the check below.
  Release();
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(ManualEnvironmentTest, ABadServerOrBookshelfGivesTheErrorLineAndAnEmptyList) {
  Open();
  Reply("PELKO_DEV", {.body = "{\"Storybooks\": "});
  Reply("PELKO_STAGE", {.body = "{}"});
  Reply("VANTOR_LATEST_VPN", {.status = 500});
  // The 500 and the unreachable port share the start of their message; the other three causes have
  // their own.
  const struct {
    Environment environment;
    const char* why;
  } cases[] = {
      {Environment::PELKO_DEV, "bookShelf.json: parse error"},
      {Environment::PELKO_STAGE, "has no Storybooks"},
      {Environment::VANTOR_LATEST_VPN, "No bookshelf came from"},
      {Environment::VANTOR_STAGE_VPN, "No bookshelf came from http://127.0.0.1:1/"},
      {Environment::VANTOR_PROD_VPN, "gives no content server for VANTOR_PROD_VPN"},
  };
  Dropdown& environments = DropdownAt(Controller::EnvironmentDropdownPath);
  for (const auto& [environment, why] : cases) {
    // Goes back to the good server first and demands its three storybooks, so that the empty list
    // after the switch comes from this case and not from the one before.
    environments.SetValue(static_cast<int>(Environment::PELKO_QA));
    AwaitList();
    ASSERT_THAT(Storybooks(), testing::SizeIs(3));
    environments.SetValue(static_cast<int>(environment));
    AwaitList();
    EXPECT_THAT(Storybooks(), IsEmpty()) << why;
    EXPECT_THAT(TakeErrors(),
                Contains(testing::AllOf(testing::StartsWith("Failed to setup storybooks: "),
                                        HasSubstr(why))));
  }
}

TEST_F(ManualEnvironmentTest, ClearingTheCacheDeletesNothingOutsideThePersistentFolder) {
  namespace fs = std::filesystem;
  Open();
  const fs::path files = AppWide<Phone>().persistentDataPath;
  WriteFile("files/Download/magic/bundle.bin", "bytes");
  WriteFile("files/top.txt", "top");
  const fs::path outside = WriteFile("outside/keep/kept.txt", "kept").parent_path();
  // One link to a folder and one to a file, both leading out of the persistent folder: clearing
  // has to remove the links without following them.
  fs::create_directory_symlink(outside, files / "Download/linked-folder");
  fs::create_symlink(outside / "kept.txt", files / "linked-file");

  _screen->OnSettingClicked();
  RunFrames(1);
  const auto modal =
      AppWide<SceneManager>().SceneRoot().GetComponentInChildren<ManuallySettingUiController>();
  ASSERT_TRUE(modal);
  const auto message = modal->Owner().Find("Message")->GetComponent<Text>();
  modal->Owner().Find("ClearCacheBtn")->GetComponent<Button>()->OnClick.Raise();
  // Clearing may go on after the click, so the modal's own message is awaited.
  RunInRealTimeUntil([&] { return message->GetText() == "Done"; });

  // The folder itself has to stay, with the links gone from it too.
  EXPECT_TRUE(fs::is_directory(files));
  EXPECT_TRUE(fs::is_empty(files));
  EXPECT_EQ(ReadWholeFile(outside / "kept.txt"), "kept");
  RunFor(Seconds(2.1));
  EXPECT_EQ(message->GetText(), "");

  modal->Owner().Find("CloseBtn")->GetComponent<Button>()->OnClick.Raise();
  RunFrames(1);
  EXPECT_FALSE(
      AppWide<SceneManager>().SceneRoot().GetComponentInChildren<ManuallySettingUiController>());

  // A modal closed before its message clears takes the message along.
  _screen->OnSettingClicked();
  RunFrames(1);
  const auto again =
      AppWide<SceneManager>().SceneRoot().GetComponentInChildren<ManuallySettingUiController>();
  ASSERT_TRUE(again);
  again->Owner().Find("ClearCacheBtn")->GetComponent<Button>()->OnClick.Raise();
  // Closed with no frame run in between, so the modal goes before its message has had its time.
  again->Owner().Find("CloseBtn")->GetComponent<Button>()->OnClick.Raise();
  // The same wait that saw the message cleared above, so a late write to the closed modal has time
  // to show up as an error.
  RunFor(Seconds(2.1));
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace miravo
