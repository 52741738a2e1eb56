// The lifetime rules, across routines, the scene and the container.

#include "platform/core/loop/Workers.h"
#include "platform/inject/Scopes.h"
#include "support/AppTest.h"
#include "support/Trace.h"

namespace miravo {
namespace {

/// On the heap, so that the sanitizer sees any use after its owner is freed.
using Notes = std::vector<std::string>;

struct Archive : Object {
  Task<std::string> Fetch() {
    co_await NextFrame();
    co_return notes.front();
  }
  // Nothing empties the notes, so this wait ends by cancellation or not at all.
  Task<> WaitForEver() {
    co_await WaitUntil([this] { return notes.empty(); });
  }

  Notes notes{"a note that is too long to be stored inline"};
  CompletionSource<> reply;
  Event<> OnChanged;
};

struct Loader : Object {
  explicit Loader(Ref<Archive> archive) : _archive(std::move(archive)) {}

  // The names are taken by value because the routine's frame must own them: the second is read
  // after several waits.
  Task<> PassThrough(std::string first, std::string second) {
    co_await AppWide<SceneManager>().LoadAsync(first);
    // By now the first load has closed the story scene, so the archive is used beyond the end of
    // its scope. This forgotten wait must be gone as well when the test counts the routines.
    _archive->WaitForEver().Forget();
    co_await WhenAll(_archive->Fetch(), _archive->Fetch());
    co_await AppWide<SceneManager>().LoadAsync(second);
    Trace::Add(AppWide<SceneManager>().Current().name);
  }

 private:
  Ref<Archive> _archive;
};

struct Exit : Object {
  explicit Exit(Ref<Loader> loader) : _loader(std::move(loader)) {}

  Task<> Leave() {
    // This has to precede the load, which ends the scope that the routine belongs to.
    // LeaveUnmarked omits it and gets no further than the first scene.
    co_await OutliveScope();
    co_await _loader->PassThrough("Empty", "Start");
    // Reads a member after both loads, so the Exit itself must still be alive here, not just its
    // routine.
    Trace::Add(_farewell.front());
  }
  Task<> LeaveUnmarked() { co_await _loader->PassThrough("Empty", "Start"); }

 private:
  Ref<Loader> _loader;
  Notes _farewell{"left"};
};

struct Screen : Component, IInjectable {
  // The number of waits in Run that are followed by a pass. The length of the notes tells which
  // wait the routine is in: 0 is the first, 4 the reply, 8 the endless one.
  static constexpr int kWaits = 8;

  void Inject(const Injector& inject) override { inject(archive, exit); }
  void OnWake() override {
    archive->OnChanged.Add(this, [this] { notes.emplace_back("changed"); });
  }

  /// One wait of every kind, each followed by a use of the owner and of a collaborator.
  Task<> Run() {
    // Runs when the routine ends, also by cancellation, and reads the notes, so the screen must
    // outlast its routine. The count in the trace shows how far it came.
    const Finally unwind([this] { Trace::Add(Format("passed{0}", notes.size())); });
    const auto pass = [this] { notes.push_back(archive->notes.front()); };
    co_await NextFrame(), pass();
    co_await Delay(50ms), pass();
    co_await WaitUntil([this] { return !archive->notes.empty(); }), pass();
    co_await archive->Fetch(), pass();
    co_await archive->reply.GetTask(), pass();
    co_await RunOnWorker([] {}), pass();
    co_await WhenAll(archive->Fetch(), archive->Fetch()), pass();
    co_await WithCancellation(archive->Fetch(), {}), pass();
    co_await archive->WaitForEver();
  }

  Task<> Leave() {
    co_await exit->Leave();
    // Must not show up in the trace: the screen goes with the story scene while the routine of the
    // Exit runs on.
    Trace::Add("screen went on");
  }

  Task<> Rename() {
    co_await DelayFrames(2);
    Owner().SetName("Renamed");
  }

  Task<> Ask(Ref<Archive> other) { co_await other->WaitForEver(); }

  Ref<Archive> archive;
  Ref<Exit> exit;
  Notes notes;
};

struct StoryInstaller : Installer {
  void InstallBindings(Container& container) override {
    container.Bind<Archive>();
    container.Bind<Loader>();
    container.Bind<Exit>();
  }
};

class LifetimeTest : public AppTest {
 protected:
  LifetimeTest() {
    AppWide<Scopes>();
    AppWide<ComponentRegistry>().Add<Screen, StoryInstaller>();
    WriteFile("Scenes/Empty.scene", "{}");
    WriteFile("Scenes/Start.scene", "{}");
    WriteFile("Scenes/Story.scene", R"({"children": [
      {"name": "SceneContext", "Context": {}, "StoryInstaller": {}}, {"name": "S", "Screen": {}}]})");
    // Each scene is loaded once before the objects are counted, so that what a first load creates
    // and keeps belongs to the baseline. Empty comes last, which is also where the tests stand
    // when they compare.
    for (const auto* name : {"Story", "Start", "Empty"}) scenes.Load(name);
    RunFrames();
    _objectsAtRest = Object::Count();
  }

  Ref<Screen> Enter() {
    scenes.Load("Story");
    return scenes.FindComponent<Screen>();
  }

  void ExpectNothingLeft() {
    // A routine dropped at wait 5 may leave its job on a worker, so the workers finish first and
    // the frames after that clear up what they hand back.
    AppWide<Workers>().WaitUntilIdle();
    RunFrames(2);
    EXPECT_EQ(AppWide<Routines>().Count(), 0);
    EXPECT_EQ(Object::Count(), _objectsAtRest);
  }

  /// Runs the screen's routine until it is in the wait of that number.
  static void RunToWait(const Screen& screen, int wait) {
    RunUntil([&] {
      // Wait 4 hangs on the reply. It is given just when a later wait is the goal, otherwise the
      // routine would run past the one asked for.
      if (std::ssize(screen.notes) == 4 && wait > 4) screen.archive->reply.SetResult();
      return std::ssize(screen.notes) == wait;
    });
  }

  SceneManager& scenes = AppWide<SceneManager>();

 private:
  int _objectsAtRest = 0;
};

// Tries the 45 pairs in which the owner goes no later than the scope. Destroying the owner does
// not stop the routine, the end of the scope does: owner at 2 and scope at 5 give "passed5".
TEST_F(LifetimeTest, TheOwnerAndThenTheScopeMayGoAtAnyWait) {
  for (int ownerGoes = 0; ownerGoes <= Screen::kWaits; ++ownerGoes) {
    for (int scopeGoes = ownerGoes; scopeGoes <= Screen::kWaits; ++scopeGoes) {
      SCOPED_TRACE(Format("owner at wait {0}, scope at wait {1}", ownerGoes, scopeGoes));
      // A plain reference, so that the test itself does not keep the screen alive.
      Screen& screen = *Enter();
      // A copy, because it is completed after the scene with the archive has been closed; that
      // late result must reach nobody.
      const auto reply = screen.archive->reply;
      screen.Run().Forget();

      RunToWait(screen, ownerGoes);
      screen.Owner().DestroyNow();
      // The handler is tied to the destroyed screen. If it still ran, its "changed" would lengthen
      // the notes and upset the count.
      screen.archive->OnChanged.Raise();
      RunToWait(screen, scopeGoes);
      scenes.Load("Empty");
      reply.SetResult();

      ExpectNothingLeft();
      EXPECT_EQ(Trace::Take(), Format("passed{0}", scopeGoes));
    }
  }
}

TEST_F(LifetimeTest, ARoutineOutlivesTheScopeThatItEndsOnlyIfItIsMeantTo) {
  for (int visit = 0; visit < 100; ++visit) {
    Enter()->Leave().Forget();
    RunFrames(3);
    ASSERT_EQ(Trace::Take(), "Start left");
  }
  ExpectNothingLeft();

  Enter()->exit->LeaveUnmarked().Forget();
  RunFrames(3);
  // The unmarked routine was dropped at the first load, so "Start" was not reached.
  EXPECT_EQ(scenes.Current().name, "Empty");
  ExpectNothingLeft();
}

Task<> Raise(SceneObject& object) {
  co_await DelayFrames(2);
  object.GetTransform().SetLocalPosition(kUp);
}

TEST_F(LifetimeTest, ARoutineThatUsesItsDestroyedObjectFailsWithALoggedError) {
  const auto screen = Enter();
  screen->Rename().Forget();
  Raise(screen->Owner()).Forget();
  screen->Owner().Destroy();
  RunFrames(2);
  // The same error comes twice: from Rename, which asks for its owner, and from Raise, which asks
  // the object for its transform.
  const std::string error = "EmptyReferenceError: The SceneObject has been destroyed.";
  EXPECT_THAT(TakeErrors(), ElementsAre(error, error));
}

TEST_F(LifetimeTest, ASurvivorThatIsClosedWithTheSceneTakesItsRoutinesAlong) {
  const auto screen = Enter();
  screen->Owner().KeepAcrossScenes();
  // This archive belongs to no scope, so the end of the story scene does not stop the wait; the
  // end of the screen has to.
  screen->Ask(Make<Archive>()).Forget();
  scenes.OnSceneUnloading.Add(screen.Get(), [screen] { screen->Owner().Destroy(); });
  scenes.Load("Empty");
  ExpectNothingLeft();
}

TEST_F(LifetimeTest, ASurvivorThatAwaitsAnEndedServiceIsCanceled) {
  const auto screen = Enter();
  screen->Owner().KeepAcrossScenes();
  // The screen survives the load but the story's archive does not, which cancels this wait. Rename
  // uses no service of the scene and completes.
  const auto asking = screen->Ask(screen->archive);
  const auto renaming = screen->Rename();

  scenes.Load("Empty");
  EXPECT_THROW(Await(asking), CanceledError);
  Await(renaming);
  EXPECT_EQ(screen->Owner().Name(), "Renamed");
}

}  // namespace
}  // namespace miravo
