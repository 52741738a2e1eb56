/*
 * Takes object trees through activation, destruction and reparenting, and compares the hooks they
 * fire with an expected trace. A Probe records its hooks, and its act lets a test interfere from
 * inside one. Trace::Take hands over the trace and starts it afresh, so an expectation covers just
 * what happened since the last call.
 */
#include "Probe.h"

namespace miravo {
namespace {

using ComponentTest = SceneTest;

TEST_F(ComponentTest, HooksComeInOrderAndDestructionWaitsForTheEndOfTheFrame) {
  const auto a = Build(R"({"name": "a", "Probe": {}, "children": [{"name": "b", "Probe": {}}]})");
  a->SetName("a");
  // Build adds (Clone) to the name of the root, and these hooks ran before the rename, so the
  // trace still shows it. The whole tree wakes before any of it is enabled.
  EXPECT_EQ(Trace::Take(), "a(Clone).wake b.wake a(Clone).enable b.enable");
  RunFrames();
  EXPECT_EQ(Trace::Take(), "a.start b.start a.update b.update a.late b.late");

  const auto probe = a->Find("b")->GetComponent<Probe>();
  a->Destroy();
  a->Destroy();
  EXPECT_TRUE(probe);
  RunFrames();
  EXPECT_EQ(Trace::Take(),
            "a.update b.update a.late b.late a.disable b.disable a.destroy b.destroy");
  // The variable still holds its reference, yet it reads as empty once the object is destroyed.
  EXPECT_FALSE(probe);
  EXPECT_THAT([&] { a->Name(); },
              ThrowsMessage<EmptyReferenceError>("The SceneObject has been destroyed."));
  EXPECT_THROW(SceneObject::Create("orphan", a), EmptyReferenceError);
}

TEST_F(ComponentTest, AnInactiveObjectSleepsAndADisabledComponentOnlyWakes) {
  const auto top = Build(R"({"children": [
    {"name": "never", "active": false, "Probe": {}},
    {"name": "later", "active": false, "Probe": {}},
    {"name": "off", "Probe": {"enabled": false}}]})");
  RunFrames();
  EXPECT_EQ(Trace::Take(), "off.wake");

  top->Find("later")->SetActive(true);
  RunFrames();
  top->SetActive(false);
  top->SetActive(true);
  RunFrames();
  EXPECT_EQ(Trace::Take(),
            "later.wake later.enable later.start later.update later.late "
            "later.disable later.enable later.update later.late");

  // Moving an active object below an inactive one disables it. The object called never has not
  // woken, so it gets no destroy either.
  top->Find("later")->SetParent(top->Find("never"));
  top->DestroyNow();
  EXPECT_EQ(Trace::Take(), "later.disable later.destroy off.destroy");
}

TEST_F(ComponentTest, AComponentAddedInAnUpdateStartsBeforeItsFirstHookOfThatFrame) {
  const auto a = SceneObject::Create("a")->AddComponent<Probe>();
  a->act = [&](std::string_view hook) {
    if (hook != "update") return;
    SceneObject::Create("b")->AddComponent<Probe>();
    a->Destroy();
    throw Error("in update");
  };
  Trace::Take();

  RunFrames(2);
  // Born during the update, b misses that pass but starts before its late hook; its first update
  // comes in the second frame. The error is logged and the frame goes on.
  EXPECT_EQ(Trace::Take(),
            "a.start a.update b.wake b.enable b.start a.late b.late a.disable a.destroy "
            "b.update b.late");
  EXPECT_THAT(TakeErrors(), ElementsAre("Error: in update"));
}

TEST_F(ComponentTest, AnyHookMayDestroyOrDeactivateAnyObject) {
  const auto count = [](const std::string& trace, const std::string& step) {
    return std::ranges::count(Split(trace, ' '), step);
  };
  for (const auto* hook : {"wake", "enable", "start", "update", "late", "disable", "destroy"}) {
    for (const auto* path : {"..", ".", "c", "../d"}) {
      for (const bool destroys : {true, false}) {
        SCOPED_TRACE(Format("{0} {1} {2}", hook, path, destroys));
        // Built inactive, so that act is in place before the first wake.
        const auto top = Build(R"({"active": false, "children": [
          {"name": "b", "Probe": {}, "children": [{"name": "c", "Probe": {}}]},
          {"name": "d", "Probe": {}}]})");
        const auto b = top->Find("b");
        // The victim is looked up now, while the tree is whole; once destroyed, its reference
        // reads as empty and later hooks leave it alone.
        b->GetComponent<Probe>()->act = [=, victim = b->Find(path)](std::string_view now) {
          if (now == hook && victim) destroys ? victim->DestroyNow() : victim->SetActive(false);
        };
        top->SetActive(true);
        RunFrames();
        for (const auto& object : {b, top}) {
          if (object) object->DestroyNow();
        }
        RunFrames();

        const std::string trace = Trace::Take();
        // Whatever was cut short, the hooks have to pair up: an object that never woke has 0 of
        // both, which passes as well.
        for (const std::string name : {"b", "c", "d"}) {
          EXPECT_EQ(count(trace, name + ".wake"), count(trace, name + ".destroy")) << trace;
          EXPECT_EQ(count(trace, name + ".enable"), count(trace, name + ".disable")) << trace;
        }
      }
    }
  }
}

// Has no end of its own, so a Spin that is done has been stopped from outside.
Task<> Spin() {
  while (true) co_await NextFrame();
}

TEST_F(ComponentTest, AHostedRoutineStopsWithItsComponent) {
  Task<> routine;
  // The callback runs before the wake, the hook in which act starts the routine.
  const auto probe = SceneObject::Create("a")->AddComponent<Probe>([&](Probe& host) {
    host.act = [&](std::string_view hook) {
      if (hook == "wake") routine = host.HostRoutine(Spin());
    };
  });
  RunFrames(2);
  EXPECT_FALSE(routine.IsDone());

  probe->Owner().SetActive(false);
  EXPECT_TRUE(routine.IsDone());
  // On an inactive object a routine is over as soon as it is hosted.
  EXPECT_TRUE(probe->HostRoutine(Spin()).IsDone());
}

TEST_F(ComponentTest, TheTreeCanBeSearchedAndReordered) {
  const auto top = Build(R"({"children": [
    {"name": "x"}, {"name": "x", "children": [{"name": "y", "active": false, "Probe": {}}]},
    {"name": "z"}]})");
  const auto y = top->Find("x/y");
  EXPECT_EQ(y->Path(), top->Name() + "/x/y");
  EXPECT_FALSE(top->Find("y"));
  EXPECT_FALSE(top->Find(".."));
  // Steps into x and back 20,000 times. Two children are called x, so a search that tried both at
  // every step would face 2^20000 ways. The y lies below the second x, so the first must not end
  // the search.
  EXPECT_EQ(top->Find(ReplaceAll(std::string(20'000, '*'), "*", "x/.././") + "x/y"), y);
  EXPECT_FALSE(top->GetComponentInChildren<Probe>());
  EXPECT_EQ(top->GetComponentInChildren<Probe>(Inactive::Included), y->GetComponent<Probe>());
  EXPECT_THROW(top->SetParent(y), ArgumentError);

  top->Find("z")->SetAsFirstSibling();
  EXPECT_EQ(y->Parent()->SiblingIndex(), 2);
  top->Find("z")->SetAsLastSibling();
  EXPECT_EQ(top->Children().back()->Name(), "z");
}

}  // namespace
}  // namespace miravo
