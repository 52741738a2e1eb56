/*
 * Runs controllers written as JSON and checks states, levels and warnings frame by frame. The base
 * class supplies the animator, the puppets it moves, and RunQuarters, whose frames last a quarter
 * of a second, so the expected values follow from the keys. A newly entered state is shown at time
 * 0 in its first frame and advances from the next one on. Several tests share one controller,
 * kPanel, so a change to its keys alters their numbers as well.
 */
#include "MotionTest.h"

namespace miravo {
namespace {

using AnimatorTest = MotionTest;

// The first state, Hidden, is where it starts. A name under "triggers" leads to the state of that
// name, and the transition from Open has no condition, so it is taken when Open ends.
constexpr std::string_view kPanel = R"({
  "states": {
    "Hidden": {"Puppet.level": 0},
    "Open": {"Puppet.level": [[0, 1], [0.5, 2]]},
    "Idle": {"Puppet.level": [[0, 2], [1, 6]], "loop": true},
    "Close": {"Puppet.level": [[0, 9], [1, 5]], "speed": 2}
  },
  "triggers": ["Open", "Close"],
  "transitions": [{"from": "Open", "to": "Idle"}]
})";

TEST_F(AnimatorTest, FollowsTriggersAndExitTimes) {
  BuildAnimator(kPanel);
  animator->SetTrigger("Open");
  // A trigger takes effect in the next frame, not in the call.
  EXPECT_EQ(animator->CurrentState().name, "Hidden");

  std::vector<float> levels;
  for (int frame = 0; frame < 7; ++frame) {
    RunQuarters();
    levels.push_back(puppet->level);
  }
  // Open gives 1 and 1.5. At 0.5 s its end and the start of Idle both give 2. Idle climbs by 1
  // each quarter, and after a full second it is back at 2.
  EXPECT_THAT(levels, ElementsAre(1, 1.5, 2, 3, 4, 5, 2));

  animator->SetTrigger("Close");
  RunQuarters(4);
  EXPECT_EQ(animator->CurrentState().name, "Close");
  // Three quarters pass after the entry, at speed 2, which makes 1.5 s of a clip of 1 s. The time
  // runs on past 1 although the level holds at the last key.
  EXPECT_EQ(animator->CurrentState().normalizedTime, 1.5f);
  EXPECT_EQ(puppet->level, 5);
  EXPECT_EQ(animator->Controller()->FindClip("Open")->Length(), 0.5f);
}

TEST_F(AnimatorTest, ATriggerThatLedNowhereDoesNotUndoALaterOne) {
  BuildAnimator(R"({"states": {"Still": {}, "Moving": {}},
                    "transitions": [{"from": "Still", "to": "Moving", "trigger": "Go"},
                                    {"from": "Moving", "to": "Still", "trigger": "Halt"}]})");
  // No transition leaves Still on "Halt", so this trigger must lapse. Were it kept, it would lead
  // back out of Moving.
  animator->SetTrigger("Halt");
  animator->SetTrigger("Go");
  RunFrames(3);
  EXPECT_EQ(animator->CurrentState().name, "Moving");
}

TEST_F(AnimatorTest, EachTriggerOfOneFrameHasItsStateForAFrame) {
  BuildAnimator(kPanel);
  animator->SetTrigger("Close");
  animator->SetTrigger("Open");
  // The triggers are used in the order they were set, one a frame, and neither fires again in the
  // third.
  for (const std::string_view state : {"Close", "Open", "Open"}) {
    RunFrames();
    EXPECT_EQ(animator->CurrentState().name, state);
  }
}

TEST_F(AnimatorTest, IsScrubbedAtSpeedZeroAndRunsOnFromThere) {
  BuildAnimator(kPanel);
  animator->SetSpeed(0);
  animator->Play("Idle", 0.5f);
  RunQuarters(3);
  // Halfway from 2 to 6, and held there for three frames, because no time passes at speed 0.
  EXPECT_EQ(puppet->level, 4);
  animator->SetSpeed(1);
  RunQuarters();
  EXPECT_EQ(puppet->level, 5);
}

TEST_F(AnimatorTest, ParametersDriveLayersAndOutlastDisabling) {
  BuildAnimator(R"({"parameters": {"On": false, "Fill": 0}, "layers": [
    {"states": {"Off": {"Puppet.level": 0}, "On": {"Puppet.level": 4}},
     "transitions": [{"to": "On", "if": "On", "fade": 1}, {"to": "Off", "if": "!On", "fade": 1}]},
    {"states": {"Ring": {"time": "Fill", "Arm:Puppet.level": [[0, 0], [2, 100]]}, "Full": {}},
     "transitions": [{"to": "Full", "if": "Fill > 0.9"}]}]})");
  animator->SetBool("On", true);
  animator->SetFloat("Fill", 0.25f);
  // The first update goes straight to On, without the fade of 1 s that later changes have.
  animator->Update(0);
  EXPECT_EQ(puppet->level, 4);
  // "Fill" takes the place of the clock: 0.25 of a length of 2 s is 0.5 s, where the track stands
  // at 25.
  EXPECT_EQ(arm->level, 25);

  animator->SetBool("On", false);
  animator->SetFloat("Fill", 1);
  RunQuarters(2);
  // The first frame begins the fade and the second is a quarter into it: 4 has moved a quarter of
  // the way to 0.
  EXPECT_EQ(puppet->level, 3);
  EXPECT_EQ(animator->CurrentState(1).name, "Full");

  animator->SetBool("On", true);
  object->SetActive(false);
  // Disabling puts the layers back to their first states but keeps the parameters.
  EXPECT_EQ(animator->CurrentState(1).name, "Ring");
  object->SetActive(true);
  RunQuarters();
  // "On" was set before the disabling and still holds, and the state is entered without a fade, as
  // at the beginning.
  EXPECT_EQ(puppet->level, 4);
}

TEST_F(AnimatorTest, AnObjectThatAppearsLateInAFrameIsPosedBeforeItIsDrawn) {
  auto& loop = AppWide<FrameLoop>();
  const Object owner;
  float drawn = -1;
  // LateUpdate comes after the usual update of the frame, so the animator has to pose its object
  // on its own before Layout.
  loop.On(Stage::LateUpdate).Add(&owner, [&] {
    BuildAnimator(kPanel);
    animator->SetTrigger("Close");
  });
  loop.On(Stage::Layout).Add(&owner, [&] { drawn = puppet->level; });
  RunFrames();
  // 9 is the first key of Close, so even the trigger set in that late moment has counted.
  EXPECT_EQ(drawn, 9);
}

TEST_F(AnimatorTest, AnotherControllerStartsAfreshAndUnknownNamesAreWarnedOf) {
  WriteFile("Other.controller", R"({"states": {"Only": {"Puppet.level": 42}}})");
  BuildAnimator(kPanel);
  // Known to the old controller, this trigger is dropped with it and causes none of the warnings
  // below.
  animator->SetTrigger("Close");
  animator->SetController(Resources().Load<AnimatorController>("Other"));
  animator->SetTrigger("Close");
  animator->Play("Idle");
  RunFrames();
  EXPECT_EQ(puppet->level, 42);
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              ElementsAre(HasSubstr("no Trigger parameter 'Close'"), HasSubstr("no state 'Idle'")));
}

TEST_F(AnimatorTest, AMistakeNamesTheFileAndThePlace) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({})", "a layer needs states"},
      {R"({"states": {"A": {}}, "triggers": ["B"]})", "triggers[0]: there is no state 'B'"},
      {R"({"states": {"A": "Nowhere"}})", "states.A: there is no AnimationClip"},
      {R"({"states": {"A": {}}, "transitions": [{"to": "A", "if": "X"}]})",
       "transitions[0].if: there is no Bool parameter 'X'"},
      {R"({"layers": [{"state": {}}]})", "layers[0].state: unknown field"},
  };
  // The same file is written again for each case, so a load that failed must not be remembered.
  for (const auto& [controller, message] : cases) {
    WriteFile("Bad.controller", controller);
    EXPECT_THAT([] { Resources().Load<AnimatorController>("Bad"); },
                ThrowsMessage<JsonError>(HasSubstr("Bad.controller: " + message)));
  }
}

}  // namespace
}  // namespace miravo
