/*
 * Switches between two small scenes, each with one probed object, and reads from the trace how the
 * hooks of the old and the new one fit around the load. Loads are started from outside, from a
 * coroutine and from inside hooks, which decides whether they run at once, at the end of the frame
 * or after a load in progress.
 */
#include "Probe.h"

namespace miravo {
namespace {

class SceneManagerTest : public SceneTest {
 protected:
  SceneManagerTest() {
    WriteFile("Scenes/One.scene", R"({"children": [{"name": "one", "Probe": {}}]})");
    WriteFile("Scenes/Two.scene", R"({"children": [{"name": "two", "Probe": {}}]})");
    scenes.SetSceneList({"One", "Two"});
    scenes.Load("One");
    // Added after the load of One, which is therefore not reported; a test starts with One running
    // and an empty trace.
    scenes.OnSceneLoaded.Add(&owner, [](const Scene& scene) {
      Trace::Add(Format("loaded({0},{1})", scene.name, scene.buildIndex));
    });
    RunFrames();
    Trace::Take();
  }

  Object owner;
  SceneManager& scenes = AppWide<SceneManager>();
};

Task<> LoadTwo() {
  co_await OutliveScope();
  co_await AppWide<SceneManager>().LoadAsync("Two");
  Trace::Add("awaited");
}

TEST_F(SceneManagerTest, AnAsyncLoadEndsAfterWakingAndBeforeStarting) {
  LoadTwo().Forget();
  EXPECT_EQ(Trace::Take(), "");
  RunFrames();
  EXPECT_EQ(Trace::Take(),
            "one.disable one.destroy two.wake two.enable loaded(Two,1) awaited "
            "two.start two.update two.late");
}

TEST_F(SceneManagerTest, ALoadFromAHookEndsThatFrameAndLeavesNoStrays) {
  scenes.FindComponent<Probe>()->act = [&](std::string_view hook) {
    if (hook == "update") scenes.Load("Two");
    // Made while One is being torn down, the object has to go as well and not turn up in Two.
    if (hook == "destroy") SceneObject::Create("stray");
  };
  RunFrames();
  EXPECT_EQ(Trace::Take(),
            "one.update one.late one.disable one.destroy two.wake two.enable loaded(Two,1)");
  EXPECT_FALSE(scenes.Find("stray"));
}

TEST_F(SceneManagerTest, ALoadFromInsideALoadWaitsForItsTurn) {
  // This act belongs to the probe of the old One. The One that it loads has a new probe without
  // act, so the loading does not repeat.
  scenes.FindComponent<Probe>()->act = [&](std::string_view hook) {
    if (hook == "destroy") scenes.Load("One");
  };
  scenes.Load("Two");
  EXPECT_EQ(Trace::Take(), "one.disable one.destroy two.wake two.enable loaded(Two,1)");
  RunFrames();
  EXPECT_EQ(scenes.Current().name, "One");
}

TEST_F(SceneManagerTest, AKeptTreeSurvivesWithWhateverIsPutBelowIt) {
  const auto kept = SceneObject::Create("kept");
  // Keeping an inner object keeps its tree from the root down. What is taken out of the tree
  // before the load loses that again.
  SceneObject::Create("inner", kept)->KeepAcrossScenes();
  scenes.Find("one")->SetParent(kept);
  const auto movedOut = SceneObject::Create("movedOut", kept);
  movedOut->SetParent(nullptr);

  scenes.Load("Two");
  EXPECT_TRUE(scenes.Find("one"));
  EXPECT_FALSE(kept->Parent());
  EXPECT_FALSE(movedOut);
}

TEST_F(SceneManagerTest, ABadSceneLeavesTheOldOneAsItIs) {
  // The first child is valid, yet it must not wake when the second one fails.
  WriteFile("Scenes/Bad.scene",
            R"({"children": [{"name": "a", "Probe": {}}, {"name": "b", "Oops": {}}]})");
  EXPECT_THAT([&] { scenes.Load("Bad"); },
              ThrowsMessage<JsonError>(HasSubstr("Scenes/Bad.scene: b: Oops")));
  EXPECT_THROW(Await(scenes.LoadAsync("Missing")), FileNotFoundError);
  // One frame passed while waiting for the asynchronous load; nothing of One was disabled or
  // destroyed.
  EXPECT_EQ(Trace::Take(), "one.update one.late");
  EXPECT_EQ(scenes.Current().name, "One");
}

TEST_F(SceneManagerTest, PauseAndQuitReachTheComponents) {
  std::string hooks;
  const auto kept = SceneObject::Create("kept")->AddComponent<Probe>();
  kept->Owner().KeepAcrossScenes();
  kept->act = [&](std::string_view hook) { hooks.append(hook).append(" "); };

  // Setting the same state twice is reported once.
  for (const bool isPaused : {true, true, false}) AppWide<FrameLoop>().SetPaused(isPaused);
  Quit();
  EXPECT_EQ(hooks, "pause resume quit disable destroy ");
}

}  // namespace
}  // namespace miravo
