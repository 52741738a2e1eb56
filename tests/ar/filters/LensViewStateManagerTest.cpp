/*
 * Checks the order in which the manager leaves, enters, announces and ticks its states. Each state
 * is made by the container on a change and writes to one shared journal, as does the listener, so
 * a single list shows the whole sequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ar/filters/LensViewStateManager.h"

namespace miravo {
namespace {

using ::testing::ElementsAre;

/// What the states did, in order.
struct Journal : Object {
  std::vector<std::string> lines;
};

// The letter makes each state a type of its own, which lets the container bind "A" and "B"
// separately.
template <char Name>
class Recording : public Service<ILensViewState> {
 public:
  explicit Recording(Ref<Journal> journal) : _journal(std::move(journal)) {}
  void EnterState() override { Write("enter"); }
  void ExitState() override { Write("exit"); }
  void Update() override { Write("update"); }

 private:
  void Write(const char* what) { _journal->lines.push_back(std::string(1, Name) + " " + what); }
  Ref<Journal> _journal;
};

TEST(LensViewStateManagerTest, LeavesEntersAndTicksTheStatesThatItsContainerMakes) {
  const auto container = Make<Container>();
  const auto journal = Make<Journal>();
  // Bound as an instance so that every state the container makes gets this same journal.
  container->BindInstance(journal);
  container->Bind<Recording<'A'>>().AsSelf();
  container->Bind<Recording<'B'>>().AsSelf();
  LensViewStateManager manager(container);
  // "changed" is written only if the new state is already the current one when the event is
  // raised.
  manager.OnStateChanged.Add(&manager, [&](const Ref<ILensViewState>& state) {
    journal->lines.push_back(state == manager.CurrentState() ? "changed" : "changed elsewhere");
  });

  // A tick without a state must do nothing; it leaves no line in the journal.
  manager.Tick();
  EXPECT_FALSE(manager.CurrentState());
  manager.ChangeState<Recording<'A'>>();
  manager.Tick();
  manager.ChangeState<Recording<'B'>>();
  // Changing to the type that is already current still leaves and enters: "B exit", "B enter",
  // "changed".
  manager.ChangeState<Recording<'B'>>();
  EXPECT_THAT(journal->lines, ElementsAre("A enter", "changed", "A update", "A exit", "B enter",
                                          "changed", "B exit", "B enter", "changed"));
  container->Dispose();
}

TEST(LensViewStateManagerTest, AStateThatCannotBeMadeLeavesNoneCurrent) {
  const auto container = Make<Container>();
  const auto journal = Make<Journal>();
  container->BindInstance(journal);
  container->Bind<Recording<'A'>>().AsSelf();
  LensViewStateManager manager(container);
  manager.ChangeState<Recording<'A'>>();
  // "B" is not bound, so making it throws. "A" has been left by then and is not entered again.
  EXPECT_ANY_THROW(manager.ChangeState<Recording<'B'>>());
  EXPECT_FALSE(manager.CurrentState());
  EXPECT_THAT(journal->lines, ElementsAre("A enter", "A exit"));
  container->Dispose();
}

}  // namespace
}  // namespace miravo
