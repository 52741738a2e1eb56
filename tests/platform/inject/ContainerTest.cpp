/*
 * Binds small act types to a container and compares what it hands out, and the order in which it
 * calls their hooks, with exact strings. The acts write their hook calls to a shared trace that a
 * test takes whole, so an extra call fails like a missing or misplaced one. Later tests resolve
 * types whose constructors ask for contracts, and check which binding serves them or how the error
 * names the chain.
 */
#include "platform/inject/Container.h"
#include "support/AppTest.h"
#include "support/Trace.h"

namespace miravo {
namespace {

class ContainerTest : public AppTest {
 protected:
  // This also runs after a test that has disposed the container itself, so Dispose has to bear a
  // second call.
  ~ContainerTest() override { container->Dispose(); }
  Ref<Container> container = Make<Container>();
};

struct IShow {
  virtual ~IShow() = default;
  virtual std::string Title() = 0;
};

struct IParade : IShow {
  using Extends = TypeList<IShow>;
};

// The name is a template argument, so two names are two types and can be bound side by side in one
// container.
template <Identifier Name>
struct Act : Service<IInitializable, ITickable, IDisposable, IParade> {
  std::string Title() override { return Name.text; }
  void Initialize() override { Step("init"); }
  void Tick() override { Step("tick"); }
  void Dispose() override { Step("dispose"); }
  void Step(const std::string& hook) {
    // Traced before the throw, so that a failing hook still shows, as in "bad.init".
    Trace::Add(Title() + "." + hook);
    if (Title() == "bad") throw Error(hook);
  }
};

TEST_F(ContainerTest, EachFormGivesItsContractsAndItsHooks) {
  container->Bind<Act<"both">>().AsInterfacesAndSelf();
  container->Bind<Act<"interfaces">>().AsInterfaces();
  // With IShow as its sole contract the act is listed among the titles, but its hooks are not
  // called: "one" is missing from the trace below.
  container->Bind<Act<"one">>().As<IShow>();
  container->Bind<Act<"listed">>().As<IShow, IInitializable>();
  container->Bind<Act<"self">>().AsSelf();
  container->BindInstance(Make<Act<"instance">>());

  std::string titles;
  for (const auto& show : container->ResolveAll<IShow>()) titles += show->Title() + " ";
  EXPECT_EQ(titles, "both interfaces one listed ");
  EXPECT_EQ(container->Resolve<Act<"both">>(),
            container->ResolveAll<IParade>().at(0).As<Act<"both">>());
  EXPECT_FALSE(container->TryResolve<Act<"interfaces">>());
  const auto self = container->Resolve<Act<"self">>();
  const auto instance = container->Resolve<Act<"instance">>();

  container->Initialize();
  container->Tick();
  container->Dispose();
  container->Tick();
  // Disposal runs against the order of binding. "listed" has init alone, because IInitializable
  // was the one hook contract it was bound to.
  EXPECT_EQ(Trace::Take(),
            "both.init interfaces.init listed.init both.tick interfaces.tick "
            "interfaces.dispose both.dispose");
  // What the container made dies with it, even without a bound hook; an instance handed in from
  // outside lives on.
  EXPECT_FALSE(self->IsAlive());
  EXPECT_TRUE(instance->IsAlive());
  EXPECT_THROW(container->Resolve<Act<"self">>(), InjectionError);
}

TEST_F(ContainerTest, AHookThatThrowsStopsNoOther) {
  container->Bind<Act<"a">>().AsInterfaces();
  container->Bind<Act<"bad">>().AsInterfaces();
  container->Bind<Act<"b">>().AsInterfaces();
  container->Initialize();
  container->Tick();
  container->Dispose();
  EXPECT_EQ(Trace::Take(),
            "a.init bad.init b.init a.tick bad.tick b.tick b.dispose bad.dispose a.dispose");
  EXPECT_THAT(TakeErrors(), ElementsAre("Error: init", "Error: tick", "Error: dispose"));
}

enum class Weather { Sun, Rain };
struct Stand {
  std::string name;
};

struct Programme : Object {
  Programme(Ref<IShow> nearest, Named<IShow, "Night"> night, const std::vector<Ref<IShow>>& all,
            Weather weather, Ref<Stand> stand, Ref<Container> own)
      : summary(Format("{0} {1} {2} {3} {4}", nearest->Title(), night->Title(), all.size(), weather,
                       stand->name)),
        container(std::move(own)) {}
  std::string summary;
  Ref<Container> container;
};

TEST_F(ContainerTest, AConstructorGetsEveryKindOfDependency) {
  container->Bind<Act<"parent">>().As<IShow>();
  container->BindInstance(Make<Act<"fireworks">>()).As<IShow>().WithId("Night");
  container->BindInstance(Make<Weather>(Weather::Rain));
  container->BindInstance(Make<Stand>("bound"));
  const auto child = Make<Container>(container);
  child->Bind<Act<"child">>().As<IShow>();
  child->Bind<Programme>().WithArgument(Make<Stand>("given"));

  const auto programme = child->Resolve<Programme>();
  // The child's own act wins over the parent's, and the argument "given" over the bound stand. The
  // count is 2 for three IShow bindings, since the one with an id is left out.
  EXPECT_EQ(programme->summary, "child fireworks 2 Rain given");
  EXPECT_EQ(programme->container, child);
  EXPECT_FALSE(container->TryResolve<Programme>());
  child->Dispose();
}

struct Encore : Service<IShow> {
  explicit Encore(Ref<IShow> show) : inner(std::move(show)) {}
  std::string Title() override { return inner->Title() + " again"; }
  Ref<IShow> inner;
};

TEST_F(ContainerTest, AConditionalBindingServesOnlyItsDecorator) {
  // Encore both serves IShow and asks for one. The condition hides the plain act from other
  // requests, so these find Encore alone and get "plain again".
  container->Bind<Act<"plain">>().As<IShow>().WhenInjectedInto<Encore>().Transient();
  container->Bind<Encore>().AsInterfacesAndSelf();
  container->Bind<Act<"fresh">>().Transient();

  EXPECT_EQ(container->Resolve<IShow>()->Title(), "plain again");
  EXPECT_EQ(container->ResolveAll<IShow>().size(), 1);
  EXPECT_NE(container->Resolve<Act<"fresh">>(), container->Resolve<Act<"fresh">>());
}

struct Theatre : Object {
  explicit Theatre(Ref<Encore>) {}
};

TEST_F(ContainerTest, AnErrorNamesTheChain) {
  const auto resolve = [&] { container->Resolve<Theatre>(); };
  container->Bind<Theatre>();
  auto encore = container->Bind<Encore>();
  EXPECT_THAT(resolve, ThrowsMessage<InjectionError>("No binding: Theatre -> Encore -> IShow"));

  // Encore now serves IShow too, so its own parameter leads back to itself. Before this call it
  // was bound as itself alone, and IShow had no binding.
  encore.AsInterfacesAndSelf();
  EXPECT_THAT(resolve,
              ThrowsMessage<InjectionError>("Circular dependency: Theatre -> Encore -> Encore"));

  // With two candidates for IShow the choice fails before the circle is reached.
  container->Bind<Act<"other">>().As<IShow>();
  EXPECT_THAT(resolve,
              ThrowsMessage<InjectionError>("More than one binding: Theatre -> Encore -> IShow"));
}

}  // namespace
}  // namespace miravo
