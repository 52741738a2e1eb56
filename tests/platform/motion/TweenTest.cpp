/*
 * Runs tweens on the toy's scale and rotation in quarter-second frames and checks values,
 * completion notes and awaiting coroutines. Growing tweens note their target size on the puppet
 * when they complete, so the notes tell which ones completed and in what order. Unlike a timeline,
 * a tween moves on by a whole step in its first frame.
 */
#include "MotionTest.h"
#include "platform/motion/tweens/Tween.h"
#include "platform/motion/tweens/TweenAnimation.h"

namespace miravo {
namespace {

class TweenTest : public MotionTest {
 protected:
  // The component text must not be empty, or the JSON would have a stray comma; a plain layer
  // field fills the place.
  TweenTest() { BuildWith(R"("layer": 0)"); }

  Tween Grow(float to, TweenTiming timing) {
    return Tween::Scale(object->GetTransform(), Vec3(to), timing)
        .OnComplete(puppet.Get(), [this, to] { puppet->Note(ToText(to)); });
  }
  float Size() const { return object->GetTransform().LocalScale().x; }
};

// The tween is taken by value, so the coroutine keeps its own copy while it is suspended.
Task<> Finish(Tween tween) { co_await tween; }

TEST_F(TweenTest, StartsFromTheValueAfterItsDelayAndCanBeAwaited) {
  const Task<> finished = Finish(Grow(6, {.duration = 0.5f, .delay = 0.5f}));
  RunQuarters();
  object->GetTransform().SetLocalScale(Vec3(2));
  RunQuarters(2);
  // At 0.75 s the tween is halfway. The default easing has covered three quarters by then, and 2 +
  // 4 × 0.75 = 5; starting from the scale before the delay, 1, would give 4.75.
  EXPECT_EQ(Size(), 5);
  EXPECT_FALSE(finished.IsDone());
  RunQuarters();
  EXPECT_EQ(Size(), 6);
  EXPECT_TRUE(finished.IsDone());
  EXPECT_THAT(puppet->notes, ElementsAre("6"));
}

TEST_F(TweenTest, ALaterTweenTakesOverAndBothComplete) {
  object->GetTransform().SetLocalEulerAngles({0, 10, 0});
  Tween::Rotate(object->GetTransform(), {0, 330, 0}, {1, Ease::Linear});
  Grow(9, {2, Ease::Linear});
  RunQuarters();
  Grow(0, {0.25f});
  RunQuarters();
  // The turn takes the short way, from 10 down to -30, so its middle is -10, which reads as 350.
  EXPECT_NEAR(object->GetTransform().LocalEulerAngles().y, 350, 0.01);
  RunQuarters(6);
  // The first tween runs on to its 2 s and completes, but no longer writes the scale that the
  // later one took over.
  EXPECT_EQ(Size(), 0);
  EXPECT_THAT(puppet->notes, ElementsAre("0", "9"));
}

TEST_F(TweenTest, EndsWithoutCompletingWhenKilledOrWhenItsTargetGoes) {
  const Task<> killed = Finish(Grow(5, {1, Ease::Linear}));
  const Tween other = Tween::Scale(arm->GetTransform(), Vec3(5), {1});
  RunQuarters();
  Tween::KillAll(*object);
  // Killing a tween resumes its awaiter with an exception, so a coroutine cannot take it for
  // completed.
  EXPECT_THROW(killed.Get(), CanceledError);
  // Killing an object's tweens spares those of its children.
  EXPECT_TRUE(other.IsRunning());

  arm->Owner().DestroyNow();
  RunQuarters(4);
  EXPECT_FALSE(other.IsRunning());
  EXPECT_EQ(Size(), 2);
  EXPECT_THAT(puppet->notes, IsEmpty());
}

TEST_F(TweenTest, ATemplatesTweenRunsEitherWayAndRestarts) {
  // Building again replaces the toy and puppet that the constructor made.
  BuildWith(R"("TweenAnimation": {"delay": 0.25, "clip": {"Puppet.level": [[0, 0], [0.5, 2]]}})");
  const auto tween = object->GetComponent<TweenAnimation>();
  std::vector<float> levels;
  const auto run = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      RunQuarters();
      levels.push_back(puppet->level);
    }
  };
  run(4);
  tween->PlayBackwards();
  run(3);
  tween->PlayForward();
  run(2);
  tween->Restart();
  run(2);
  object->SetActive(false);
  tween->PlayBackwards();
  object->SetActive(true);
  tween->PlayForward();
  run(1);
  // By runs: 0 1 2 2 forward, 1 0 0 backwards at once, then 0 1 and 0 1, where both the forward
  // play and the restart wait out the delay again. The last 0 shows that reactivation went back to
  // the start instead of going on from 1 to 2.
  EXPECT_THAT(levels, ElementsAre(0, 1, 2, 2, 1, 0, 0, 0, 1, 0, 1, 0));
}

}  // namespace
}  // namespace miravo
