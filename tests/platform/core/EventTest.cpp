#include "platform/core/tasks/Event.h"
#include "support/AppTest.h"
#include "support/Trace.h"

namespace miravo {
namespace {

using EventTest = AppTest;

struct Listener : Object {
  explicit Listener(std::string label) : name(std::move(label)) {}
  void Hear(int value) { Trace::Add(name + ToText(value)); }
  void Nod() { Trace::Add(name); }
  Task<> Think(int frames) {
    Trace::Add(name);
    co_await DelayFrames(frames);
    throw Error(name + " gave up");
  }
  std::string name;
};

TEST_F(EventTest, AHandlerMayBeThereTwiceAndItsLastRegistrationIsRemoved) {
  Listener a("a"), b("b");
  Event<int> event;
  event.Add(&a, &Listener::Hear);
  event.Add(&b, &Listener::Hear);
  event.Add(&a, &Listener::Hear);
  event.Add(&a, &Listener::Nod);
  event.Raise(1);
  EXPECT_EQ(Trace::Take(), "a1 b1 a1 a");

  event.Remove(&a, &Listener::Hear);
  event.Remove(&b, &Listener::Nod);
  event.Raise(2);
  EXPECT_EQ(Trace::Take(), "a2 b2 a");

  event.RemoveAll(&a);
  event.Raise(3);
  EXPECT_EQ(Trace::Take(), "b3");
}

TEST_F(EventTest, RaisingCallsASnapshotAndSkipsOwnersThatAreGone) {
  Listener first("first"), removed("removed"), added("added");
  auto released = Make<Listener>("released");
  auto event = std::make_unique<Event<>>();
  event->Add(&first, [&] {
    event->Remove(&removed, &Listener::Nod);
    event->Add(&added, &Listener::Nod);
    released = nullptr;
    event.reset();
  });
  event->Add(released.Get(), &Listener::Nod);
  event->Add(&removed, &Listener::Nod);

  event->Raise();
  EXPECT_EQ(Trace::Take(), "removed");
}

TEST_F(EventTest, AHandlersErrorReachesTheRaiserButARoutinesIsLogged) {
  Listener a("a"), b("b");
  Event<int> event;
  event.Add(&a, &Listener::Think);
  event.Add(&a, [] { throw ArgumentError("no"); });
  event.Add(&b, &Listener::Nod);

  EXPECT_THROW(event.Raise(1), ArgumentError);
  EXPECT_EQ(Trace::Take(), "a");
  RunFrames();
  EXPECT_THAT(TakeErrors(), ElementsAre("Error: a gave up"));
}

TEST_F(EventTest, AnAsyncEventStartsAllItsHandlersTogether) {
  Listener a("a"), b("b");
  AsyncEvent<int> event;
  EXPECT_TRUE(event.Raise(1).IsDone());
  event.Add(&a, []() -> Task<> { throw ArgumentError("at once"); });
  event.Add(&b, &Listener::Think);

  EXPECT_THROW(event.Raise(1).Get(), ArgumentError);
  EXPECT_EQ(Trace::Take(), "b");
  RunFrames();
  EXPECT_THAT(TakeErrors(), ElementsAre("Error: b gave up"));
}

}  // namespace
}  // namespace miravo
