/*
 * Checks that objects made from a template by either manager come out injected from the container
 * and with their tags registered, those under inactive children included. The fixture writes one
 * template and binds both managers and the tag service in a single container, so the tests look up
 * what either manager made through the same service. The second test takes the failing paths,
 * where a call logs, throws or returns null, and ends by counting the scene's objects to show that
 * none was left behind.
 */
#include "content/tags/SceneObjectTag.h"
#include "shell/objects/SubSceneObjectManager.h"
#include "ui/UiTest.h"

namespace miravo {
namespace {

/// Asks for the container that injects it, as the objects that the managers make do.
class NeedsTags : public Component, public IInjectable {
 public:
  void Inject(const Injector& inject) override { inject(tags); }
  // Stays null unless the component is injected, which lets a test tell whether a maker did so.
  Ref<ISceneObjectTagService> tags;
};

class SceneObjectManagerTest : public AppTest {
 protected:
  SceneObjectManagerTest() {
    RegisterContentComponents();
    // The template names this component, so it has to be registered before the template is
    // instantiated.
    AppWide<ComponentRegistry>().Add<NeedsTags>();
    _container->Bind<SceneObjectTagService>().AsInterfacesAndSelf();
    _container->Bind<ResourceAssetLoader>().AsInterfacesAndSelf();
    _container->Bind<MainSceneObjectManager>();
    _container->Bind<SubSceneObjectManager>();
    // "Area" is on the root and again on the object below the inactive "Hidden", so a search that
    // skipped inactive children would find one match instead of two.
    WriteFile("Area.prefab", R"({"NeedsTags": {}, "SceneObjectTag": {"Tags": ["Area"]},
      "children": [{"name": "Hidden", "active": false, "children": [
        {"name": "Effect", "SceneObjectTag": {"Tags": ["Effect", "Area"]}}]}]})");
  }
  ~SceneObjectManagerTest() override { _container->Dispose(); }

  Ref<ISceneObjectTagService> Tags() { return _container->Resolve<ISceneObjectTagService>(); }
  Ref<MainSceneObjectManager> Main() { return _container->Resolve<MainSceneObjectManager>(); }
  Ref<SubSceneObjectManager> Sub() { return _container->Resolve<SubSceneObjectManager>(); }

  Ref<Container> _container = Make<Container>();
};

TEST_F(SceneObjectManagerTest, InjectsWhatItMakesAndRegistersEveryTagInactiveOnesToo) {
  const std::function<Ref<SceneObject>()> makers[] = {
      [&] { return Await(Main()->InstantiateGameObject("Area")); },
      [&] { return Await(Sub()->InstantiateGameObject("Area")); },
      [&] { return Await(Sub()->InstantiateGameObject(Resources().Find<Template>("Area"))); },
      [&] { return Main()->InstantiatePrefab(Resources().Find<Template>("Area")); },
      [&] {
        return Ref<SceneObject>(Await(Main()->InstantiateGameObject<NeedsTags>("Area"))->Owner());
      },
  };
  for (const auto& make : makers) {
    const Ref<SceneObject> area = make();
    EXPECT_EQ(area->GetComponent<NeedsTags>()->tags, Tags());
    // Nothing destroys the areas of earlier passes, so each lookup is limited to the new one.
    // Without that argument the count of 2 below would not hold after the first pass.
    EXPECT_EQ(Tags()->GetTaggedObject("Area", area), area);
    EXPECT_EQ(Tags()->GetTaggedObject("Effect", area), area->Find("Hidden/Effect"));
    EXPECT_EQ(Tags()->GetTaggedObjects("Area", area).size(), 2U);
  }
  EXPECT_THAT(TakeErrors(), IsEmpty());

  // An object made otherwise is registered on request.
  const auto built = Build(R"({"SceneObjectTag": {"Tags": ["Built"]}})");
  EXPECT_EQ(Tags()->GetTaggedObject("Built"), nullptr);
  Main()->RegisterTagComponentService(built);
  // Null is accepted without a throw.
  Main()->RegisterTagComponentService(nullptr);
  EXPECT_EQ(Tags()->GetTaggedObject("Built"), built);
}

TEST_F(SceneObjectManagerTest, AMissingTemplateOrComponentMakesNothing) {
  EXPECT_EQ(Await(Main()->InstantiateGameObject("Nowhere")), nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre("Failed to load prefab at path: Nowhere"));

  // The two managers differ here: the main one logs a missing path and returns null, while this
  // one throws. A null template, however, is logged and gives null.
  EXPECT_THROW(Await(Sub()->InstantiateGameObject("Nowhere")), ArgumentNullError);
  EXPECT_EQ(Await(Sub()->InstantiateGameObject(Ref<Template>())), nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre("Prefab is null."));

  // The typed form warns and returns null even for a missing path, where the untyped call above
  // throws.
  EXPECT_EQ(Await(Sub()->InstantiateGameObject<SceneObjectTag>("Nowhere")), nullptr);
  EXPECT_EQ(Await(Main()->InstantiateGameObject<Button>("Area")), nullptr);
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              ElementsAre("Prefab at Nowhere does not have a component of type SceneObjectTag.",
                          "Prefab at Area does not have a component of type Button."));
  EXPECT_EQ(Main()->InstantiatePrefab(nullptr), nullptr);
  // Gives any delayed destruction time to finish before the root's children are counted.
  RunFrames();
  EXPECT_THAT(AppWide<SceneManager>().SceneRoot().Children(), IsEmpty());
}

}  // namespace
}  // namespace miravo
