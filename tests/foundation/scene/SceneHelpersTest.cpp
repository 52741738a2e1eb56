/*
 * Drives on-demand singletons, the shared routine host and the lazy lookups through scene loads,
 * frames and destruction, and checks what they hand out afterwards. The tests keep handles that
 * turn false once their object is gone, so a handle taken earlier shows whether the same object is
 * still there. Some removals wait for a frame, which makes the place of RunFrames among the calls
 * part of what is tested.
 */
#include "foundation/scene/LazyLookups.h"
#include "foundation/scene/RoutineHandler.h"
#include "foundation/scene/SingletonBehaviour.h"
#include "platform/scene/physics/BoxCollider.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

struct Fountain : SingletonBehaviour<Fountain> {
  void Initialise() override { ++initialised; }
  int initialised = 0;
};

struct Castle : SingletonBehaviourNoDestroy<Castle> {};
// Names Fountain as the type argument without being one, so registering it as the Fountain
// instance fails the cast.
struct Impostor : SingletonBehaviour<Fountain> {};

using SingletonTest = AppTest;

TEST_F(SingletonTest, IsCreatedOnDemandAndAgainAfterItsScene) {
  EXPECT_FALSE(Fountain::hasInstance());
  const auto first = Fountain::CreateInstance();
  EXPECT_EQ(Fountain::instance(), first);
  EXPECT_EQ(first->Owner().Name(), "_Fountain");
  EXPECT_EQ(first->initialised, 1);

  LoadScene();
  EXPECT_FALSE(first);
  EXPECT_FALSE(Fountain::hasInstance());
  EXPECT_TRUE(Fountain::instance());
}

TEST_F(SingletonTest, TheFirstSurvivesScenesAndLaterOnesRemoveThemselves) {
  AppWide<ComponentRegistry>().Add<Castle>();
  LoadScene(R"([{"name": "First", "Castle": {}}])");
  LoadScene(R"([{"name": "Second", "Castle": {}}])");
  const Ref<SceneObject> second = AppWide<SceneManager>().PersistentRoot().Find("Second");
  // The newcomer is switched off during the load but destroyed only later, so this check has to
  // come before RunFrames.
  EXPECT_FALSE(second->IsActiveInHierarchy());
  RunFrames();

  EXPECT_THAT(TakeLog(LogLevel::Warning),
              ElementsAre("Second.Awake() error: already initialised as First"));
  EXPECT_FALSE(second);
  EXPECT_EQ(Castle::instance()->Owner().Name(), "First");
}

TEST_F(SingletonTest, IsNotCreatedWhileTheApplicationQuits) {
  Fountain::CreateInstance();
  Object observer;
  // Stays empty if the handler does not run, and empty is not equal to false, so the last check
  // also proves that closing was announced.
  std::optional<bool> wasGiven;
  AppWide<SceneManager>().OnClosing.Add(&observer, [&] { wasGiven = bool(Fountain::instance()); });
  Quit();
  EXPECT_EQ(wasGiven, false);
}

TEST_F(SingletonTest, AComponentOfAnotherClassIsNotRegistered) {
  SceneObject::Create("Impostor")->AddComponent<Impostor>();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("InvalidCastError")));
  EXPECT_FALSE(Fountain::hasInstance());
}

// Counts after each wait, so a routine ended before its first frame leaves 0. The loop has no end
// of its own, and the int must outlive the frames it runs in.
Task<> CountFrames(int* frames) {
  while (true) {
    co_await NextFrame();
    ++*frames;
  }
}

using RoutineHandlerTest = AppTest;

TEST_F(RoutineHandlerTest, CarriesRoutinesAcrossScenesUntilTheyAreStopped) {
  int frames = 0;
  const auto host = RoutineHandler::instance();
  const Task<> routine = RoutineHandler::StartStaticCoroutine(CountFrames(&frames));
  LoadScene();
  RunFrames(3);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(RoutineHandler::instance(), host);
  EXPECT_EQ(host->Owner().Name(), "CoroutineHandler");

  routine.Stop();
  RunFrames(3);
  EXPECT_EQ(frames, 3);
}

TEST_F(RoutineHandlerTest, ADisabledHostGoesWithItsRoutinesAndIsReplacedAtOnce) {
  int oldFrames = 0;
  int newFrames = 0;
  const auto old = RoutineHandler::instance();
  RoutineHandler::StartStaticCoroutine(CountFrames(&oldFrames)).Forget();
  old->Owner().SetActive(false);
  // No frame has run since the old host was disabled, so this call must already get a different
  // host.
  RoutineHandler::StartStaticCoroutine(CountFrames(&newFrames)).Forget();
  RunFrames(3);

  EXPECT_FALSE(old);
  EXPECT_EQ(oldFrames, 0);
  EXPECT_EQ(newFrames, 3);
}

using LazyLookupTest = AppTest;

TEST_F(LazyLookupTest, LooksUntilItFindsAndAgainOnceThatIsDestroyed) {
  const auto root = Build(R"({"children": [{"name": "Arch"}]})");
  LazySceneObject lamp(root, "Arch/Lamp");
  EXPECT_FALSE(lamp.Get());

  const auto first = SceneObject::Create("Lamp", root->Find("Arch"));
  EXPECT_EQ(lamp.Get(), first);
  first->SetName("Renamed");
  const auto second = SceneObject::Create("Lamp", root->Find("Arch"));
  // The path now leads to the second lamp, yet the one found first is kept because it still
  // exists.
  EXPECT_EQ(lamp.Get(), first);

  first->DestroyNow();
  const Ref<SceneObject> converted = lamp;
  EXPECT_EQ(converted, second);

  root->DestroyNow();
  EXPECT_THROW(lamp.Get(), EmptyReferenceError);
}

TEST_F(LazyLookupTest, FindsAComponentOnTheRootOrBelowIt) {
  const auto root = Build(R"({"BoxCollider": {}, "children": [
    {"name": "Door", "BoxCollider": {}}, {"name": "Bare"}]})");
  LazyComponent<BoxCollider> own(root);
  EXPECT_EQ(own.Get(), root->GetComponent<BoxCollider>());
  EXPECT_EQ(LazyComponent<BoxCollider>(own.Get(), "Door").Get()->Owner().Name(), "Door");
  EXPECT_FALSE(LazyComponent<BoxCollider>(root, "Bare").Get());
  EXPECT_FALSE(LazyComponent<BoxCollider>(root, "Nowhere").Get());

  // With its root gone this lookup gives nothing, where the scene object lookup above throws.
  root->DestroyNow();
  EXPECT_FALSE(own.Get());
}

}  // namespace
}  // namespace miravo
