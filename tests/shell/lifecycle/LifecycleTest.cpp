/*
 * Follows a running storybook through leaving, restarting and switching, and through the host's
 * pause and resume. The fixture brings the storybook up against the loopback server, then clears
 * what the start-up logged, sent and loaded, so that a test sees only its own effects. From there
 * the tests act through the home button, the host's messages or the lifecycle manager, and read
 * the result from the order of loaded scenes and sent actions. The manager belongs to the scene's
 * container and goes with it, while the cleaner, the home button and the settings belong to the
 * project and outlast it.
 */
#include "ar/state/ISystemStateManager.h"
#include "content/config/StoryBookConfig.h"
#include "content/resources/UiComponent.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/device/Phone.h"
#include "platform/inject/Scopes.h"
#include "platform/io/bundles/BundleAssets.h"
#include "platform/scene/SceneManager.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/input/Input.h"
#include "shell/ShellTest.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "shell/lifecycle/ToBeFixedCleaner.h"

namespace miravo {
namespace {

using testing::IsSupersetOf;
using testing::Not;

/// A storybook scene whose content was never published, once it has started.
class StorybookTest : public ShellTest {
 protected:
  /// Holds the keys down together for a frame, then lets them go, and lets what they sent arrive.
  static void PressKeys(std::initializer_list<Key> keys) {
    for (const Key key : keys) AppWide<Input>().KeyDown(key);
    RunFrames(1);
    for (const Key key : keys) AppWide<Input>().KeyUp(key);
    RunFrames(2);
  }

  // Listens before the client starts, so that no scene load is missed. The failed update has to be
  // awaited before the lists are cleared, or its traces would turn up in the middle of a test.
  void StartStorybook() {
    AppWide<SceneManager>().OnSceneLoaded.Add(
        &_owner, [this](const Scene& scene) { loaded.push_back(scene.name); });
    StartClient();
    SendStart("Magic");
    AwaitScene("Main");
    AwaitUpdateFailure();
    TakeLog(LogLevel::Info);
    EXPECT_THAT(TakeSentActions(), ElementsAre("UnityInitializeFinish"));
    loaded.clear();
  }

  void AwaitScene(const std::string& name) {
    RunInRealTimeUntil([&] { return CurrentScene() == name; });
  }
  Button& HomeButton() const {
    return *AppWide<Scopes>().Project()->Resolve<UiComponent>()->_homeButton;
  }
  // Looks the manager up in the scene that is loaded now. A reference kept across a restart
  // therefore still means the former scene's manager, which one test below makes use of.
  Ref<AppLifeCycleManager> Manager() const {
    return AppWide<Scopes>()
        .OfSceneOf(*AppWide<SceneManager>().Find("SceneContext"))
        ->Resolve<AppLifeCycleManager>();
  }
  ToBeFixedCleaner& Cleaner() const {
    return *AppWide<Scopes>().Project()->Resolve<ToBeFixedCleaner>();
  }
  // An event without handlers may give a null list, which counts as zero.
  size_t HomeListeners() const {
    const auto handlers = HomeButton().OnClick.Handlers();
    return handlers ? handlers->size() : 0;
  }

  Object _owner;
  std::vector<std::string> loaded;
};

// Starts the storybook in the constructor. Fixtures that have to change something before the start
// derive from StorybookTest instead and start it themselves.
class LifecycleTest : public StorybookTest {
 protected:
  LifecycleTest() { StartStorybook(); }
};

TEST_F(LifecycleTest, TheHomeButtonLeavesOnceAndItsListenerGoesWithTheScene) {
  EXPECT_EQ(HomeListeners(), 1u);
  HomeButton().OnClick.Raise();
  // The second click falls while the first leave is under way. It must add nothing: one pass
  // through the loading scene and one "CloseUnity".
  HomeButton().OnClick.Raise();
  AwaitScene("ClientStart");
  RunFrames(2);
  EXPECT_THAT(loaded, ElementsAre("Loading", "ClientStart"));
  EXPECT_THAT(TakeSentActions(), ElementsAre("CloseUnity"));
  EXPECT_EQ(HomeListeners(), 0u);

  HomeButton().OnClick.Raise();
  RunFrames(5);
  EXPECT_THAT(TakeSentActions(), IsEmpty());
  EXPECT_EQ(CurrentScene(), "ClientStart");
  // The project and its settings stay, for the host's next start.
  EXPECT_EQ(Setting().ExternalCdnEndPoint, "");
  EXPECT_EQ(Setting().AccountType, AccountType::Guest);
}

TEST_F(LifecycleTest, RestartingReloadsTheStorybookWithOneHomeListener) {
  const auto config = Setting().StoryBookConfig;
  Send("LoadStartScene", "");
  // Waits for the number of scenes and not for a name: the current scene is "Main" before the
  // restart too, so a wait for the name could end at once.
  RunInRealTimeUntil([&] { return loaded.size() == 2; });
  AwaitUpdateFailure();
  EXPECT_THAT(loaded, ElementsAre("Loading", "Main"));
  EXPECT_EQ(Setting().StoryBookConfig, config);
  EXPECT_EQ(HomeListeners(), 1u);

  HomeButton().OnClick.Raise();
  AwaitScene("ClientStart");
  RunFrames(2);
  EXPECT_THAT(TakeSentActions(), ElementsAre("UnityInitializeFinish", "CloseUnity"));
  // Once the storybook scene is gone, nothing hears the restart request.
  loaded.clear();
  Send("LoadStartScene", "");
  RunFrames(5);
  EXPECT_THAT(loaded, IsEmpty());
}

TEST_F(LifecycleTest, OfALeaveAndARestartUnderWayTogetherTheLaterWins) {
  const auto config = Setting().StoryBookConfig;
  // The restart's move begins once its panels are gone, after the leave's: the leave stops at the
  // loading scene, and the storybook comes back whole rather than on a client start that has
  // forgotten it.
  HomeButton().OnClick.Raise();
  Send("LoadStartScene", "");
  // The list was emptied after the start-up, so one "Main" in it means that the storybook has come
  // back.
  RunInRealTimeUntil([&] { return std::ranges::count(loaded, "Main") == 1; });
  AwaitUpdateFailure();
  EXPECT_THAT(loaded, Not(Contains("ClientStart")));
  EXPECT_EQ(Setting().StoryBookConfig, config);
  EXPECT_THAT(TakeSentActions(), Not(Contains("CloseUnity")));
}

TEST_F(LifecycleTest, ALeaveOfAStorybookThatARestartTookAwayGoesNoFurther) {
  // As a leave whose panels were still closing when the restart went ahead.
  const Ref<AppLifeCycleManager> earlier = Manager();
  Send("LoadStartScene", "");
  RunInRealTimeUntil([&] { return loaded.size() == 2; });
  AwaitUpdateFailure();
  // Drops what the restart itself sent, so that the check for silence below concerns the two late
  // calls alone.
  TakeSentActions();
  loaded.clear();

  earlier->NavigateToBaseApp().Forget();
  earlier->NavigateToStoryBook("magic").Forget();
  RunFrames(5);
  EXPECT_THAT(loaded, IsEmpty());
  EXPECT_EQ(CurrentScene(), "Main");
  EXPECT_THAT(TakeSentActions(), IsEmpty());
  // The cleaner logs under this prefix. Its absence shows that the late leave stops before it
  // cleans up objects that now belong to the restarted storybook.
  EXPECT_THAT(TakeLog(LogLevel::Info), Not(Contains(HasSubstr("[ToFixFixer]"))));
}

TEST_F(LifecycleTest, ASwitchStartsTheOtherStorybookAndOnlyALeaveUnloadsEveryBundle) {
  WriteBundle(Folder() / "extra.bundle", {{"a.txt", "a"}});
  const auto bundle = Make<BundleAssets>(BundleReader(Folder() / "extra.bundle"));

  // The world "other" is listed by the storybook "second", whose merged settings set ArWorldName
  // to "second"; hence the name expected below. The way there leads through the client-start
  // scene, which makes three loads.
  Manager()->NavigateToStoryBook("other").Forget();
  RunInRealTimeUntil([&] { return loaded.size() == 3; });
  AwaitUpdateFailure();
  EXPECT_THAT(loaded, ElementsAre("Loading", "ClientStart", "Main"));
  EXPECT_EQ(Setting().StoryBookConfig->ArWorldName(), "second");
  // A bundle opened by hand tells the two ways apart: it is still open after a switch and closed
  // after a leave.
  EXPECT_FALSE(bundle->IsUnloaded());
  EXPECT_THAT(TakeSentActions(), Not(Contains("CloseUnity")));

  HomeButton().OnClick.Raise();
  AwaitScene("ClientStart");
  EXPECT_TRUE(bundle->IsUnloaded());
  EXPECT_FALSE(bundle->ReadFile("a.txt"));
}

TEST_F(LifecycleTest, ALeaveDestroysWhatWasRegisteredForCleaning) {
  const auto kept = SceneObject::Create("DefaultAreaTarget");
  kept->KeepAcrossScenes();
  const auto gone = SceneObject::Create("Gone");
  Cleaner().RegisterGameObject(kept);
  // Registering the same object again is passed over, so the log below has one line for it.
  Cleaner().RegisterGameObject(kept);
  Cleaner().RegisterGameObject(gone);
  // Destroyed while still registered. It stands second in the list, so the cleaner drops it as
  // index 1 instead of destroying it again.
  gone->DestroyNow();
  EXPECT_THAT(TakeLog(LogLevel::Info),
              ElementsAre("[ToFixFixer] Registered GameObject for cleaning: DefaultAreaTarget",
                          "[ToFixFixer] Registered GameObject for cleaning: Gone"));

  HomeButton().OnClick.Raise();
  AwaitScene("ClientStart");
  // A reference to a destroyed object tests false. The object was kept across scenes, so the
  // change of scene alone would have left it alive.
  EXPECT_FALSE(kept);
  EXPECT_EQ(Cleaner().Count(), 0u);
  EXPECT_THAT(TakeLog(LogLevel::Info),
              IsSupersetOf({"[ToFixFixer] Safe remove GameObject index: 1",
                            "[ToFixFixer] GameObject count [0] before cleaning"}));
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              Contains("[ToFixFixer] Cleaning GameObject: DefaultAreaTarget"));
}

TEST_F(LifecycleTest, TheHostsResumeAndAbortBecomeTheLifecycleSignals) {
  auto& bus = *AppWide<Scopes>().Project()->Resolve<HostLifeCycleEventSignalBus>();
  std::vector<std::string> heard;
  bus.OnAppPauseSignal.Add(&_owner, [&] { heard.emplace_back("pause"); });
  bus.OnAppResumeSignal.Add(&_owner, [&] {
    // Notes how many messages the host had by then. "resume, 0 sent" means that the signal is
    // raised before "CloseNativeLoader" goes out.
    heard.push_back("resume, " + std::to_string(host->messages.size()) + " sent");
  });

  Send("AbortDownloading", "");
  EXPECT_THAT(heard, ElementsAre("pause"));
  EXPECT_THAT(TakeSentActions(), IsEmpty());
  Send("ResumeApplication", "");
  EXPECT_THAT(heard, ElementsAre("pause", "resume, 0 sent"));
  EXPECT_THAT(TakeSentActions(), ElementsAre("CloseNativeLoader"));

  // Pausing and resuming the app's own loop gives the same two signals as the host's messages, and
  // the resume again closes the native loader.
  AppWide<FrameLoop>().SetPaused(true);
  AppWide<FrameLoop>().SetPaused(false);
  RunFrames(1);
  EXPECT_THAT(heard, ElementsAre("pause", "resume, 0 sent", "pause", "resume, 0 sent"));
  EXPECT_THAT(TakeSentActions(), ElementsAre("CloseNativeLoader"));

  // Outside the editor the keys that stand for the host's messages are keys like any other.
  PressKeys({Key::A, Key::B});
  EXPECT_EQ(heard.size(), 4U);
  EXPECT_THAT(TakeSentActions(), IsEmpty());
}

/// A storybook run in the editor, where three keys stand for the host's messages.
class EditorKeysTest : public StorybookTest {
 protected:
  EditorKeysTest() {
    // Set before the storybook starts, so that whatever looks at it during the start already finds
    // an editor.
    AppWide<Phone>().isEditor = true;
    StartStorybook();
  }
};

TEST_F(EditorKeysTest, KeysABAndCStandForTheHostsMessagesOneAFrameInThatOrder) {
  auto& bus = *AppWide<Scopes>().Project()->Resolve<HostLifeCycleEventSignalBus>();
  std::vector<std::string> heard;
  bus.OnAppPauseSignal.Add(&_owner, [&] { heard.emplace_back("pause"); });
  bus.OnAppResumeSignal.Add(&_owner, [&] { heard.emplace_back("resume"); });
  NativeMessageBroker::Instance().OnReceivedRestartAppSignal.Add(
      &_owner, [&] { heard.emplace_back("restart"); });

  // Of keys held in the same frame one counts, with A before B before C. C is not kept for a later
  // frame: "restart" is heard only once C is pressed alone.
  PressKeys({Key::C, Key::A});
  EXPECT_THAT(heard, ElementsAre("pause"));
  PressKeys({Key::C, Key::B});
  EXPECT_THAT(heard, ElementsAre("pause", "resume"));
  EXPECT_THAT(TakeSentActions(), ElementsAre("CloseNativeLoader"));
  PressKeys({Key::C});
  EXPECT_THAT(heard, ElementsAre("pause", "resume", "restart"));
}

class AutoJumpSceneTest : public ShellTest {};

TEST_F(AutoJumpSceneTest, TheSceneLoadsItsNamedSceneAsItStarts) {
  WriteFile("Scenes/Jump.scene", R"({"children": [
    {"name": "Jumper", "AutoJumpScene": {"sceneName": "Loading"}}]})");
  AppWide<SceneManager>().Load("Jump");
  RunInRealTimeUntil([this] { return CurrentScene() == "Loading"; });
  // An object of the loading scene, so the scene's content is there and not just its name.
  EXPECT_TRUE(AppWide<SceneManager>().Find("Spinner"));
}

/// A storybook whose scene mapping lacks a key.
class SceneMappingTest : public StorybookTest {
 protected:
  // Changes the first match in the bookshelf's text, ahead of the start, during which the
  // bookshelf is fetched. The assertion stops here if the text sought is no longer in the
  // bookshelf, since replacing at npos would throw.
  void StartMapping(const std::string& from, const std::string& to) {
    const auto at = _bookShelf.find(from);
    ASSERT_NE(at, std::string::npos);
    _bookShelf.replace(at, from.size(), to);
    StartStorybook();
  }
};

TEST_F(SceneMappingTest, WithoutALoadingSceneTheScenesChangeDirectly) {
  // The comma is taken out with the entry, so that the rest stays valid JSON.
  StartMapping(R"("LOADING_SCENE": "Loading",)", "");
  Send("LoadStartScene", "");
  RunInRealTimeUntil([&] { return !loaded.empty(); });
  AwaitUpdateFailure();
  EXPECT_THAT(loaded, ElementsAre("Main"));

  HomeButton().OnClick.Raise();
  AwaitScene("ClientStart");
  RunFrames(2);
  EXPECT_THAT(loaded, ElementsAre("Main", "ClientStart"));
  EXPECT_THAT(TakeSentActions(), ElementsAre("UnityInitializeFinish", "CloseUnity"));
}

TEST_F(SceneMappingTest, WithoutAClientStartSceneALeaveFailsAndTheStorybookStays) {
  // The entry is the last of its object, so removing it would leave a comma before the brace.
  // Another key takes its place, which keeps the JSON valid and CLIENT_START absent.
  StartMapping(R"("CLIENT_START": "ClientStart")", R"("AR_LENS_VIEW": "Lens")");
  HomeButton().OnClick.Raise();
  RunFrames(5);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("has no CLIENT_START")));
  // The leave fails before any scene is loaded, so the player is not left on a loading scene with
  // no way on.
  EXPECT_THAT(loaded, IsEmpty());
  EXPECT_EQ(CurrentScene(), "Main");
  EXPECT_THAT(TakeSentActions(), IsEmpty());
}

class LeaveDuringUpdateTest : public ShellTest {};

TEST_F(LeaveDuringUpdateTest, ALeaveInTheMiddleOfTheUpdateStopsItAndOpensNoLandingPage) {
  // Set before the start, so that the update is sure to stop at its init file. Once one request
  // has been counted, the update is in the middle of its work.
  _isInitHeld = true;
  StartClient();
  SendStart("Magic");
  RunInRealTimeUntil([&] { return _initRequests == 1; });
  const auto container = AppWide<Scopes>().OfSceneOf(*AppWide<SceneManager>().Find("SceneContext"));
  std::vector<SystemState> states;
  Object owner;
  container->Resolve<ISystemStateManager>()->OnSystemStateChanged.Add(
      &owner, [&](SystemState state, SystemState) { states.push_back(state); });

  container->Resolve<AppLifeCycleManager>()->NavigateToBaseApp().Forget();
  RunInRealTimeUntil([&] { return CurrentScene() == "ClientStart"; });
  // The answer is let go only after the leave is over, so it reaches an update whose scene is
  // gone. The 300 milliseconds that follow give an update that wrongly went on the time to reach
  // the landing page; without them the check could pass too early.
  _isInitHeld = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  RunInRealTimeUntil([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_THAT(states, Not(Contains(SystemState::LandingPage)));
  EXPECT_THAT(TakeSentActions(), ElementsAre("UnityInitializeFinish", "CloseUnity"));
  TakeErrors();
}

}  // namespace
}  // namespace miravo
