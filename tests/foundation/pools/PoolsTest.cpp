/*
 * Takes objects out of pools and gives them back, first plain objects and then scene objects and
 * components. The idle ones form a queue: Get takes the oldest usable one and makes a new one if
 * there is none, while trimming starts at the same end. Scene objects can be destroyed while they
 * are idle, and their destruction by a pool takes effect only after frames have run.
 */
#include "foundation/pools/InstancePool.h"
#include "platform/scene/physics/BoxCollider.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

struct Token : IDisposable {
  void Dispose() override { isDisposed = true; }
  bool isDisposed = false;
};

using PoolTest = AppTest;

TEST_F(PoolTest, HandsOutTheOldestAndKeepsNoHoldOnIt) {
  SimpleObjectPool<int> pool;
  pool.Return(Make<int>(1));
  pool.Return(nullptr);
  pool.Return(Make<int>(2));
  // Tops the pool up to three, so it adds one to the two returned; null was not taken. The call
  // for one then adds nothing.
  pool.Prewarm(3);
  pool.Prewarm(1);
  EXPECT_EQ(pool.Count(), 3);

  // The temporary reference is the last owner, so the weak one is empty at once unless the pool
  // kept a hold.
  const WeakRef<int> first = pool.Get();
  EXPECT_FALSE(first);
  EXPECT_EQ(*pool.Get(), 2);
  // The first call takes the prewarmed object and empties the pool, so the other has to create
  // one.
  EXPECT_NE(pool.Get(), pool.Get());
  EXPECT_EQ(pool.Count(), 0);
}

TEST_F(PoolTest, CleaningAndTrimmingDisposeTheOldest) {
  SimpleObjectPool<Token> pool;
  pool.Clean();
  std::vector<Ref<Token>> tokens;
  for (int count = 0; count < 6; ++count) pool.Return(tokens.emplace_back(Make<Token>()));
  // Counts the disposed tokens up to the first live one, which equals the number disposed as long
  // as the oldest go first.
  const auto oldestDisposed = [&] {
    return std::ranges::find(tokens, false, &Token::isDisposed) - tokens.begin();
  };

  pool.Clean(1);
  pool.TrimExceeds(9);
  EXPECT_EQ(oldestDisposed(), 1);
  // Five are idle after the first Clean, so two more go and the index moves from 1 to 3.
  pool.TrimExceeds(3);
  EXPECT_EQ(oldestDisposed(), 3);
  EXPECT_EQ(pool.Count(), 3);
  pool.Clean();
  EXPECT_EQ(oldestDisposed(), 6);
}

TEST_F(PoolTest, AnInstanceIsIdleInactiveAndChildless) {
  const auto parent = Build(R"({"Transform": {"position": [5, 0, 0]}})");
  const auto pool = InstancePool<>::Create(Build(R"({"name": "Cell", "children": [
        {"name": "Icon", "Transform": {"position": [1, 0, 0]}}, {"name": "Text"}]})"),
                                           parent);
  const auto cell = pool->Get();
  const auto children = cell->Children();
  EXPECT_EQ(cell->Parent(), parent);
  ASSERT_EQ(children.size(), 2);

  pool->Return(cell);
  EXPECT_FALSE(cell->IsActiveSelf());
  EXPECT_FALSE(children[0]->Parent() || children[1]->Parent());
  // The detached icon is back at the position it was built with, although the pool's parent stands
  // at 5.
  EXPECT_EQ(children[0]->GetTransform().Position(), Vec3(1, 0, 0));

  EXPECT_EQ(pool->Get(), cell);
  EXPECT_TRUE(cell->IsActiveSelf());
}

TEST_F(PoolTest, DestroyedObjectsAreSkippedAndNotTakenBack) {
  const auto parent = SceneObject::Create("Rows");
  const auto pool = InstancePool<>::Create(parent, "Row {0}");
  pool->Prewarm(3);
  const auto first = parent->Find("Row 0");
  first->DestroyNow();
  pool->Return(first);
  // The destroyed row is still counted; it is dropped only when Get comes across it.
  EXPECT_EQ(pool->Count(), 3);
  EXPECT_EQ(pool->Get()->Path(), "Rows/Row 1");

  parent->DestroyNow();
  // Row 2 went with its parent. The pool makes a new row with the next number, at the top of the
  // scene.
  EXPECT_EQ(pool->Get()->Path(), "Row 3");
}

TEST_F(PoolTest, AComponentIsPooledWithItsWholeObject) {
  const auto original = Build(R"({"name": "Gate", "BoxCollider": {}, "BoxCollider#2": {}})");
  const auto parent = SceneObject::Create("Gates");
  const auto pool = InstancePool<>::Create(original->GetComponents<BoxCollider>()[1], parent);
  pool->Prewarm(2);
  EXPECT_FALSE(parent->Children().at(0)->IsActiveSelf());

  const auto collider = pool->Get();
  EXPECT_TRUE(collider->IsActiveAndEnabled());
  // The pool was given the second collider, so it hands out the second collider of a clone, not
  // the first.
  EXPECT_EQ(collider, parent->Children()[0]->GetComponents<BoxCollider>()[1]);

  pool->Clean();
  RunFrames();
  // Clean destroys only the idle clone; the one handed out stays.
  EXPECT_THAT(parent->Children(), ElementsAre(Ref(&collider->Owner())));
}

TEST_F(PoolTest, ThePlainEnginePoolLeavesItsClonesAsTheyAre) {
  WriteFile("Lamp.prefab", "{}");
  EngineObjectPool<SceneObject> pool(Resources().Load<Template>("Lamp")->Root());
  const auto lamp = pool.Get();
  pool.Return(lamp);
  EXPECT_EQ(lamp->Name(), "Lamp(Clone)");
  // Returning the lamp neither hides nor renames it.
  EXPECT_TRUE(lamp->IsActiveInHierarchy());

  pool.Clean();
  RunFrames();
  EXPECT_FALSE(lamp);
}

TEST_F(PoolTest, AMissingTemplateFailsUnlessEmptyObjectsCanStandIn) {
  const auto gone = SceneObject::Create("Gone");
  gone->DestroyNow();
  EXPECT_EQ(InstancePool<>::Create(gone)->Get()->Name(), "Pooled object 0");
  EXPECT_THROW(TemplateInstancePool(gone).Get(), EmptyReferenceError);
  // An empty object can replace a missing scene object, but it has no collider to hand out.
  EXPECT_THROW(InstancePool<>::Create(Ref<BoxCollider>())->Get(), EmptyReferenceError);
}

}  // namespace
}  // namespace miravo
