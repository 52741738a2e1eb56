/*
 * Opens a project container and scene containers from small scene texts, and checks which objects
 * they serve and when their services start and end. Services and components write to one shared
 * trace, so a single string shows how injection, waking, hooks and destruction interleave. The
 * fixture opens the project first, and the scenes then build on its park.
 */
#include "platform/inject/Scopes.h"
#include "support/AppTest.h"
#include "support/Trace.h"

namespace miravo {
namespace {

template <Identifier Name>
struct Hooked : Service<IInitializable, ITickable, IDisposable> {
  void Initialize() override { Trace::Add(Format("{0}.init", Name.text)); }
  void Tick() override { Trace::Add(Format("{0}.tick", Name.text)); }
  void Dispose() override { Trace::Add(Format("{0}.dispose", Name.text)); }
};
using Park = Hooked<"park">;
using Ride = Hooked<"ride">;

struct ParkInstaller : Installer {
  void InstallBindings(Container& container) override {
    container.Bind<Park>().AsInterfacesAndSelf();
  }
};

// Injected before it installs: the park comes from the project's container, and the ride is bound
// just when it has arrived.
struct RideInstaller : Installer, IInjectable {
  void Inject(const Injector& inject) override { inject(park); }
  void InstallBindings(Container& container) override {
    if (park) container.Bind<Ride>().AsInterfacesAndSelf();
  }
  Ref<Park> park;
};

struct Visitor : Component, IInjectable {
  void Inject(const Injector& inject) override {
    inject(park);
    // Optional, so a scene without the ride still wakes the visitor, as "wake(True,False)". Rider
    // asks for the same service outright and fails instead.
    inject.Optional(ride);
  }
  void OnWake() override { Trace::Add(Format("wake({0},{1})", !!park, !!ride)); }
  void OnStart() override { Trace::Add("start"); }
  void OnUpdate() override { Trace::Add("update"); }
  void OnDestroy() override { Trace::Add("destroy"); }
  Ref<Park> park;
  Ref<Ride> ride;
};

struct Rider : Component, IInjectable {
  void Inject(const Injector& inject) override { inject(ride); }
  Ref<Ride> ride;
};

struct Queue : Hooked<"queue"> {
  explicit Queue(Ref<Ride>) {}
};

struct QueueInstaller : Installer {
  void InstallBindings(Container& container) override { container.Bind<Queue>().AsInterfaces(); }
};

class ScopesTest : public AppTest {
 protected:
  // The visitor stands before the context in the text, yet has to be injected from it, so the
  // container must be ready before any object wakes.
  static constexpr auto kRideScene = R"([
    {"name": "Visitor", "Visitor": {}}, {"name": "SceneContext", "Context": {}, "RideInstaller": {}}])";

  ScopesTest() {
    AppWide<ComponentRegistry>()
        .Add<ParkInstaller, QueueInstaller, RideInstaller, Visitor, Rider>();
    WriteFile("Project.prefab", R"({"Context": {}, "ParkInstaller": {}})");
    project = scopes.OpenProject(*Resources().Load<Template>("Project"));
    // Opening the project initializes its services at once. Taking the trace here also empties it
    // for the test.
    EXPECT_EQ(Trace::Take(), "park.init");
  }

  Scopes& scopes = AppWide<Scopes>();
  Ref<SceneObject> project;
};

TEST_F(ScopesTest, AScenesServicesLiveBetweenItsObjectsWakingAndTheirDestruction) {
  LoadScene(kRideScene);
  RunFrames();
  EXPECT_EQ(Trace::Take(), "wake(True,True) ride.init start park.tick ride.tick update");

  LoadScene(R"([{"name": "Visitor", "Visitor": {}}])");
  RunFrames();
  // The old scene's service is disposed while its objects still exist. The park carries on from
  // the project and is not initialized again.
  EXPECT_EQ(Trace::Take(), "ride.dispose destroy wake(True,False) start park.tick update");

  Object owner;
  std::string atClose;
  // Taken inside the quit event, so the expected string shows that the destruction and the
  // disposal came before it.
  AppWide<FrameLoop>().OnQuit.Add(&owner, [&] { atClose = Trace::Take(); });
  Quit();
  EXPECT_EQ(atClose, "destroy park.dispose");
}

TEST_F(ScopesTest, FindsTheContainerThatServesAnObject) {
  LoadScene(kRideScene);
  const auto visitor = AppWide<SceneManager>().Find("Visitor");
  const auto context = AppWide<SceneManager>().Find("SceneContext");

  EXPECT_TRUE(scopes.OfSceneOf(*visitor)->Binds<Ride>());
  EXPECT_FALSE(scopes.OfSceneOf(*project));
  // The context is a sibling of the visitor and not an ancestor, so there is none above it,
  // although the scene's container serves it.
  EXPECT_FALSE(Scopes::Above(*visitor));
  EXPECT_EQ(Scopes::Above(*SceneObject::Create("", context)), scopes.OfSceneOf(*visitor));
  EXPECT_EQ(Scopes::Above(*SceneObject::Create("", project)), scopes.Project());
}

TEST_F(ScopesTest, AFailedInjectionWakesNothingAndLeavesNothing) {
  // The failing Rider sits on an inactive child, below a Visitor that could be injected. Its
  // failure must keep the Visitor from waking too.
  WriteFile("Pair.prefab",
            R"({"Visitor": {}, "children": [{"name": "r", "active": false, "Rider": {}}]})");
  const auto pair = Resources().Load<Template>("Pair");
  const auto failure = ThrowsMessage<InjectionError>(HasSubstr("No binding: Rider -> "));

  EXPECT_THAT([&] { scopes.Project()->Instantiate(*pair, project); }, failure);
  EXPECT_THAT([&] { scopes.Project()->AddComponent<Rider>(*project); }, failure);
  EXPECT_THAT([&] { LoadScene(R"([{"template": "Pair", "Context": {}}])"); }, failure);
  // Here a service fails and not a component: Queue needs a ride that no installer has bound.
  EXPECT_THROW(LoadScene(R"([{"name": "c", "Context": {}, "QueueInstaller": {}, "Visitor": {}}])"),
               InjectionError);
  EXPECT_FALSE(project->GetComponent<Rider>());
  EXPECT_THAT(AppWide<SceneManager>().ActiveObjects(), ElementsAre(project));
  EXPECT_EQ(Trace::Take(), "");

  // The project's container still works after the four failures.
  scopes.Project()->AddComponent<Visitor>(*project);
  EXPECT_EQ(Trace::Take(), "wake(True,False)");
}

}  // namespace
}  // namespace miravo
