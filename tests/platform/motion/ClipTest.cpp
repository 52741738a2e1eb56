/*
 * Covers easing functions, curves and animation clips, from single values up to clips that move a
 * puppet and its arm. Play writes a clip, builds an animator around it and runs the first frame,
 * so a test begins at time 0 and each further quarter adds 0.25 s. Fields, events, missing targets
 * and mistakes in the JSON each have their own clip text.
 */
#include "MotionTest.h"

namespace miravo {
namespace {

class ClipTest : public MotionTest {
 protected:
  /// Leaves the clip at its first pose.
  void Play(std::string_view clip) {
    WriteFile("Wave.anim", clip);
    // The state names its clip, so Wave.anim has to exist before the controller is built.
    BuildAnimator(R"({"states": {"Wave": "Wave"}})");
    RunQuarters();
  }
};

TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutAJump) {
  // The list of names ends with an empty one, so an ease added to the enum is covered without a
  // change here. Those before InSine are left out.
  for (int index = static_cast<int>(Ease::InSine); !NamesOf<Ease>()[index].empty(); ++index) {
    const auto ease = static_cast<Ease>(index);
    for (float step = 0; step < 1000; ++step) {
      ASSERT_NEAR(Eased(ease, step / 1000), Eased(ease, (step + 1) / 1000), 0.02) << EnumName(ease);
    }
  }
  EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Eased(Ease::InOutCubic, 0.25f), 0.0625f);
  // The plain formula gives 1 - 2^-5 = 0.96875, which this margin rejects. Scaled so that it
  // reaches 1 at the end, it gives 0.9697.
  EXPECT_NEAR(Eased(Ease::OutExpo, 0.5f), 0.97f, 0.001);
  EXPECT_GT(Eased(Ease::OutBack, 0.6f), 1);
}

TEST(CurveTest, HoldsItsEndsAndSurvivesBeingCopiedThroughJson) {
  const auto written = FromJson<Curve>(R"([[1, 10], [2, 20], [3, 0, "Step"], [3, 4], [5, 8]])");
  const auto curve = FromJson<Curve>(ToJson(written));
  // The ease of a key governs the stretch that leads to it: "Step" at 3 holds 20 up to there. Of
  // two keys at one time the later counts, so 3 gives 4.
  for (const auto& [time, value] :
       {std::pair(0.f, 10.f), {1.5, 15}, {2.9, 20}, {3, 4}, {4, 6}, {9, 8}}) {
    EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
  }
}

TEST_F(ClipTest, AnimatesEveryKindOfField) {
  WriteFile("Lines.txt", "Hello");
  Play(R"({
    "Puppet.level": [[0, 0], [1, 8, "InQuad"]],
    "Puppet.color": [[0, "#000"], [1, "#f00"]],
    "Puppet.label": [[0, "one"], [0.5, "two"]],
    "Puppet.script": [[0, null], [0.5, "Lines"]],
    "Transform.scale": [[0, 1], [1, 3]],
    "Arm:Transform.position.y": [[0, 0], [1, 4]],
    "Arm:Transform.rotation.y": [[0, 0], [1, 360]],
    "Arm:Puppet.enabled": [[0, true], [0.25, false]],
    "Arm:active": [[0, true], [0.75, false]]
  })");
  // The clip drives only y of the position, so this x has to survive.
  arm->GetTransform().SetLocalPosition({7, 0, 0});
  RunQuarters();
  // Texts do not blend: "one" stays until the key at 0.5 is reached.
  EXPECT_EQ(puppet->label, "one");
  EXPECT_FALSE(arm->IsActiveAndEnabled());

  RunQuarters();
  // Halfway, InQuad gives 0.25, and a quarter of 8 is 2.
  EXPECT_EQ(puppet->level, 2);
  EXPECT_EQ(puppet->color, (Color{0.5f, 0, 0, 1}));
  EXPECT_EQ(puppet->label, "two");
  EXPECT_EQ(puppet->script->Text(), "Hello");
  // The parent's scale is 2 by now and doubles the local position (7, 2, 0).
  EXPECT_EQ(arm->GetTransform().Position(), Vec3(14, 4, 0));
  EXPECT_NEAR(arm->GetTransform().Forward().z, -1, 1e-5);
  EXPECT_TRUE(arm->Owner().IsActiveSelf());

  RunQuarters(2);
  EXPECT_FALSE(arm->Owner().IsActiveSelf());
  puppet->changeCount = 0;
  RunQuarters(2);
  // Past the end the values stay the same, and then the puppet must not be told of a change.
  EXPECT_EQ(puppet->changeCount, 0);
}

TEST_F(ClipTest, RaisesEachEventOnceInEveryLoop) {
  // The events need not be written in order of time, and one without a time is at 0. With no
  // tracks, the last event gives the length, 0.6 s.
  Play(R"({"loop": true, "events": [{"time": 0.6, "method": "Note", "argument": "end"},
                                    {"method": "Note", "argument": "begin"},
                                    {"time": 0.3, "target": "Arm", "method": "Note"}]})");
  EXPECT_THAT(puppet->notes, ElementsAre("begin"));
  RunQuarters(5);
  // After 1.25 s the loop has turned at 0.6 and at 1.2, and each turn raises "end" and then
  // "begin". The arm's event falls at 0.3 and at 0.9.
  EXPECT_THAT(puppet->notes, ElementsAre("begin", "end", "begin", "end", "begin"));
  EXPECT_EQ(arm->notes.size(), 2);
}

TEST_F(ClipTest, PlaysOnWithoutWhatIsMissingOrDestroyed) {
  Play(R"({"Leg:Puppet.level": 1, "Arm:Puppet.level": [[0, 0], [1, 1]],
           "Puppet.level": [[0, 0], [1, 1]],
           "events": [{"method": "Jump"}, {"time": 0.25, "target": "Arm", "method": "Vanish"},
                      {"time": 1, "method": "Vanish"}, {"time": 1, "method": "Note"}]})");
  RunQuarters(3);
  // The missing leg and the unknown method are told once each. The arm's track, whose target goes
  // at 0.25 s, adds no error.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Wave.anim: Leg:Puppet.level: 'Toy"),
                                        HasSubstr("Wave.anim: event Jump")));
  EXPECT_FALSE(arm);
  EXPECT_EQ(puppet->level, 0.75f);
  RunQuarters(2);
  // "Vanish" destroys the object that is playing the clip, with another event due at the same
  // moment, so the player must stop there.
  EXPECT_FALSE(object);
}

TEST_F(ClipTest, AMistakeNamesTheFileAndThePlace) {
  // Indices count from zero: level[1] is the second key, and level[0][1] is the value within the
  // first.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"Pupet.level": 1})", "Pupet.level: unknown component"},
      {R"({"Puppet.levl": 1})", "Puppet.levl: Puppet has no field"},
      {R"({"Puppet.color.x": 1})", "Puppet.color.x: 'color' has no part"},
      {R"({"Puppet.level": [[1, 0], [0, 1]]})", "Puppet.level[1]: the keys are not in the order"},
      {R"({"Puppet.level": [[0, "high"]]})", "Puppet.level[0][1]: expected"},
      {R"({"Puppet.label": []})", "Puppet.label: a track needs a key"},
      {R"({"lop": true})", "lop: unknown key"},
  };
  for (const auto& [clip, message] : cases) {
    WriteFile("Bad.anim", clip);
    EXPECT_THAT([] { Resources().Load<AnimationClip>("Bad"); },
                ThrowsMessage<JsonError>(HasSubstr("Bad.anim: " + message)));
  }
}

}  // namespace
}  // namespace miravo
