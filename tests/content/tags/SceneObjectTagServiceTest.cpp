/*
 * Checks the registry that finds scene objects by tag: in the whole scene, below a parent, or
 * narrowed to a component type. Objects are built from JSON and enter the registry when Register
 * hands it to their tag components, or directly through AddTaggedObject. The tests then destroy or
 * remove objects and look at both fresh lookups and views obtained earlier.
 */
#include "content/ContentComponents.h"
#include "content/tags/SceneObjectTag.h"
#include "content/tags/SceneObjectTagService.h"
#include "platform/scene/assets/FolderAssets.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

/// A component that only some tagged objects carry.
class Marker : public Component {};

class SceneObjectTagServiceTest : public AppTest {
 protected:
  // Build finds component types by the names in the JSON, so they must be registered first; Marker
  // exists only here and is added by itself.
  SceneObjectTagServiceTest() {
    RegisterContentComponents();
    AppWide<ComponentRegistry>().Add<Marker>();
  }

  /// Gives every tag component on and below the object the registry.
  void Register(const Ref<SceneObject>& object) {
    // Inactive objects are included because the test of an object that never woke registers one.
    for (const auto& tag : object->GetComponentsInChildren<SceneObjectTag>(Inactive::Included)) {
      tag->InjectTagComponentService(_registry);
    }
  }

  std::vector<std::string> Names(const auto& objects) {
    std::vector<std::string> names;
    // A reference to a destroyed object tests as false, and its name must not be asked for.
    for (const auto& object : objects) names.push_back(object ? object->Name() : "(destroyed)");
    return names;
  }

  Ref<SceneObjectTagService> _registry = Make<SceneObjectTagService>();
};

TEST_F(SceneObjectTagServiceTest, FindsObjectsByTagBelowAParentAndAsComponents) {
  const auto panel = Build(R"({"name": "panel", "SceneObjectTag": {"Tags": ["Panel"]}, "children": [
    {"name": "ok", "SceneObjectTag": {"Tags": ["Button", "Ok"]}, "Marker": {}},
    {"name": "cancel", "SceneObjectTag": {"Tags": ["Button"]}}]})");
  const auto other = Build(R"({"name": "other", "SceneObjectTag": {"Tags": ["Button"]}})");
  Register(panel);
  Register(panel);  // A second hand-over changes nothing.
  Register(other);

  // The result keeps the order of registration, and the second Register of the panel has added no
  // duplicates.
  EXPECT_THAT(Names(_registry->GetTaggedObjects("Button")),
              ElementsAre("ok", "cancel", "other(Clone)"));
  EXPECT_EQ(_registry->GetTaggedObject("Ok")->Name(), "ok");
  // The parent itself belongs to the search, not only what lies below it.
  EXPECT_EQ(_registry->GetTaggedObject("Panel", panel), panel);
  EXPECT_THAT(Names(_registry->GetTaggedObjects("Button", panel)), ElementsAre("ok", "cancel"));
  EXPECT_EQ(_registry->GetTaggedObject("Button", other), other);
  EXPECT_THAT(_registry->GetTaggedObjects<Marker>("Button"), testing::SizeIs(1));
  EXPECT_EQ(_registry->GetTaggedObject<Marker>("Button", other), nullptr);

  EXPECT_EQ(_registry->GetTaggedObject("Unknown"), nullptr);
  EXPECT_THAT(_registry->GetTaggedObjects("Unknown"), IsEmpty());
  EXPECT_THAT(_registry->GetTaggedObjects("Unknown", panel), IsEmpty());
  EXPECT_THAT(_registry->GetTaggedObjects<Marker>("Unknown"), IsEmpty());

  other->DestroyNow();
  // With a destroyed parent the plain lookups throw, while those by component type answer null or
  // an empty list.
  EXPECT_THROW(_registry->GetTaggedObject("Button", other), ArgumentError);
  EXPECT_THROW(_registry->GetTaggedObjects("Button", other), ArgumentError);
  EXPECT_EQ(_registry->GetTaggedObject<Marker>("Button", other), nullptr);
  EXPECT_THAT(_registry->GetTaggedObjects<Marker>("Button", other), IsEmpty());
}

TEST_F(SceneObjectTagServiceTest, ADestroyedObjectLeavesEveryTagUnlessItNeverWoke) {
  const auto woke = Build(R"({"name": "woke", "SceneObjectTag": {"Tags": ["A", "B"]}})");
  const auto asleep =
      Build(R"({"name": "asleep", "active": false, "SceneObjectTag": {"Tags": ["A"]}})");
  Register(asleep);
  Register(woke);
  woke->DestroyNow();
  EXPECT_THAT(_registry->GetTaggedObjects("B"), IsEmpty());
  asleep->DestroyNow();
  // The object never woke, so its destruction does not take it out of the registry: the list still
  // holds the dead entry, and the single lookup passes over it and gives null.
  EXPECT_THAT(Names(_registry->GetTaggedObjects("A")), ElementsAre("(destroyed)"));
  EXPECT_EQ(_registry->GetTaggedObject("A"), nullptr);
}

TEST_F(SceneObjectTagServiceTest, ViewsFollowTheirSetUntilTheMapIsDropped) {
  const auto a = SceneObject::Create("a");
  const auto b = SceneObject::Create("b");
  const auto c = SceneObject::Create("c");
  const auto d = SceneObject::Create("d");
  for (const auto& object : {a, b, c}) _registry->AddTaggedObject("T", object);
  const auto view = _registry->GetTaggedObjects("T");
  _registry->RemoveTaggedObject("T", b.Get());
  _registry->AddTaggedObject("T", d);
  // The view is live and shows changes made after it was obtained. Removing b frees the second
  // place, and d takes that place instead of going to the end: a, b, c becomes a, d, c.
  EXPECT_THAT(Names(view), ElementsAre("a", "d", "c"));

  _registry->RemoveAllTaggedObjects("T");
  EXPECT_THAT(view, IsEmpty());
  EXPECT_THAT(_registry->GetTaggedObjects("T"), IsEmpty());

  _registry->AddTaggedObject("T", a);
  const auto kept = _registry->GetTaggedObjects("T");
  // Removing one tag empties the set that views read, but removing all tags drops the map and
  // leaves the sets alone. The older view therefore still shows a, while a fresh lookup finds
  // nothing.
  _registry->RemoveAllTaggedObjects();
  EXPECT_THAT(Names(kept), ElementsAre("a"));
  EXPECT_THAT(_registry->GetTaggedObjects("T"), IsEmpty());
}

}  // namespace
}  // namespace miravo
