/*
 * Tests the ring that shows an effect's period: it fills, stands full, empties, then waits for the
 * effect's timeline to start over. The fixture builds a ring whose animator drives an image and a
 * separate three-second timeline. Show ties the two together and starts the timeline; after that
 * the ring follows the timeline's time, so tests move it by stepping frames or setting that time.
 * Expected fills are computed from the time that the ring saw in the frame, which Step returns.
 */
#include "lensview/LensViewComponents.h"
#include "lensview/playperiod/RududAvurInvokePeriodIndicator.h"
#include "platform/motion/MotionComponents.h"
#include "platform/motion/timeline/TimelineDirector.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/widgets/graphics/Image.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using State = RududAvurInvokePeriodIndicator::State;

/// The ring as the lens view holds it: its animator turns "FillAmount" into the fill of the ring's
/// image. Beside it, an effect whose timeline lasts three seconds.
class PlayPeriodRingTest : public AppTest {
 protected:
  PlayPeriodRingTest() {
    RegisterMotionComponents();
    RegisterWidgetComponents();
    RegisterLensViewComponents();
    // The state is sampled at the parameter, and its curve runs from (0, 0) to (1, 1), so a
    // FillAmount of 0.4 gives an image fill of 0.4.
    WriteFile("Ring.controller", R"({"parameters": {"FillAmount": 0},
      "states": {"Fill": {"time": "FillAmount", "Image.fillAmount": [[0, 0], [1, 1]]}}})");
    WriteFile("Effect.timeline", R"({"duration": 3, "tracks": []})");
    // The indicator and its ring start inactive and the timeline does not play by itself, so
    // whatever is active or playing in a test was started by Show.
    const auto root = Build(R"({"children": [
      {"name": "Indicator", "active": false,
       "RududAvurInvokePeriodIndicator": {"_animator": "Ring"},
       "children": [{"name": "Ring", "active": false, "RectTransform": {},
                     "Image": {"type": "Filled"}, "Animator": {"controller": "Ring.controller"}}]},
      {"name": "Effect", "TimelineDirector": {"timeline": "Effect", "playOnAwake": false}}]})");
    ring = root->Find("Indicator")->GetComponent<RududAvurInvokePeriodIndicator>();
    image = root->Find("Indicator/Ring")->GetComponent<Image>();
    director = root->Find("Effect")->GetComponent<TimelineDirector>();
  }

  /// One frame of `seconds`; gives the timeline's time that the ring saw in it.
  double Step(double seconds = 0.05) {
    // The time is read before the frame runs, since the ring works from the time before the
    // timeline moves on. A step that begins at 0.10 s returns 0.10, and the fill to expect is 0.10
    // / 0.25 = 0.4.
    const double seen = director->Time();
    RunFrames(1, Seconds(seconds));
    return seen;
  }

  Ref<RududAvurInvokePeriodIndicator> ring;
  Ref<Image> image;
  Ref<TimelineDirector> director;
};

TEST_F(PlayPeriodRingTest, FillsOverAQuarterSecondThenEmptiesOverTheRestOfThePeriod) {
  ring->Show(director, 2.0F);
  EXPECT_TRUE(ring->Owner().IsActiveSelf());
  EXPECT_TRUE(director->IsPlaying());
  // Of the two seconds, 0.25 goes to filling and the remaining 1.75 to emptying.
  EXPECT_FLOAT_EQ(ring->FillTime(), 0.25F);
  EXPECT_FLOAT_EQ(ring->EmptyTime(), 1.75F);
  EXPECT_EQ(ring->CurrentState(), State::Increasing);

  Step();
  while (ring->CurrentState() == State::Increasing) {
    const double seen = Step();
    EXPECT_NEAR(ring->CurrentFillAmount(), std::min(seen / 0.25, 1.0), 1e-4) << seen;
    EXPECT_FLOAT_EQ(image->FillAmount(), ring->CurrentFillAmount());
  }
  EXPECT_EQ(ring->CurrentState(), State::Full);
  Step();
  EXPECT_EQ(ring->CurrentState(), State::Decreasing);
  // The emptying counts from the timeline's start, so the ring is empty at 1.75 s.
  while (ring->CurrentState() == State::Decreasing) {
    // At 0.35 s, for example, the fill is 1 - 0.35 / 1.75 = 0.8.
    const double seen = Step();
    EXPECT_NEAR(ring->CurrentFillAmount(), std::max(1 - seen / 1.75, 0.0), 1e-4) << seen;
  }
  EXPECT_EQ(ring->CurrentState(), State::Empty);
  // The ring turns empty in a frame that saw about 1.75 s, and that frame then moved the timeline
  // on by 0.05.
  EXPECT_NEAR(director->Time(), 1.8, 0.06);

  // It waits while the timeline plays on, and fills again once the timeline starts over.
  Step();
  EXPECT_EQ(ring->CurrentState(), State::Empty);
  director->SetTime(0);
  Step();
  EXPECT_EQ(ring->CurrentState(), State::Increasing);
}

TEST_F(PlayPeriodRingTest, SplitsAShortPeriodInHalves) {
  // Filling takes 0.25 s of a long period but half of a short one: 0.4 gives 0.2 and 0.2, and a
  // period of zero gives two zeros.
  for (const auto [period, half] : {std::pair(0.4F, 0.2F), {0.3F, 0.15F}, {0.0F, 0.0F}}) {
    ring->Show(director, period);
    EXPECT_FLOAT_EQ(ring->FillTime(), half) << period;
    EXPECT_FLOAT_EQ(ring->EmptyTime(), half) << period;
    ring->Hide();
  }
}

TEST_F(PlayPeriodRingTest, AnEffectWithoutAPeriodTurnsFullAndThenEmptyOnceItsTimelineMoves) {
  // While the timeline stands at 0 the ring stays in its first state. The loop ends with the first
  // frame that saw a later time, and from there each frame moves the ring one state on.
  ring->Show(director, 0);
  while (Step() == 0) EXPECT_EQ(ring->CurrentState(), State::Increasing);
  EXPECT_EQ(ring->CurrentState(), State::Full);
  EXPECT_EQ(image->FillAmount(), 1);
  Step();
  EXPECT_EQ(ring->CurrentState(), State::Decreasing);
  Step();
  EXPECT_EQ(ring->CurrentState(), State::Empty);
  EXPECT_EQ(image->FillAmount(), 0);
}

TEST_F(PlayPeriodRingTest, StartsEmptyingWhenTheTimelineIsPastTheFilling) {
  // Show keeps the time it finds. One second is past the 0.25 of filling, so the ring begins with
  // emptying.
  director->SetTime(1.0);
  ring->Show(director, 2.0F);
  EXPECT_EQ(ring->CurrentState(), State::Decreasing);
}

TEST_F(PlayPeriodRingTest, HidingEmptiesTheRingAndStopsTheEffect) {
  ring->Show(director, 2.0F);
  // Three frames bring the timeline past its start and the ring into its filling, so that Hide has
  // something to reset.
  for (int frame = 0; frame < 3; ++frame) Step();
  ring->Hide();
  EXPECT_FALSE(ring->Owner().IsActiveSelf());
  EXPECT_FALSE(image->Owner().IsActiveSelf());
  EXPECT_EQ(ring->CurrentState(), State::Empty);
  EXPECT_EQ(ring->CurrentFillAmount(), 0);
  EXPECT_FALSE(director->IsPlaying());
  EXPECT_EQ(director->Time(), 0);
}

TEST_F(PlayPeriodRingTest, WithoutADirectorItLogsAndKeepsTheLastOne) {
  ring->Show(director, 2.0F);
  ring->Show(nullptr, 1.0F);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("PlayableDirector is null")));
  EXPECT_TRUE(ring->Owner().IsActiveSelf());
  // A period of 1.0 would leave 0.75 for emptying; 1.75 shows that the failed call changed
  // nothing, and the frames below that the ring still follows the first timeline.
  EXPECT_FLOAT_EQ(ring->EmptyTime(), 1.75F);
  for (int frame = 0; frame < 4; ++frame) Step();
  EXPECT_GT(ring->CurrentFillAmount(), 0);
}

}  // namespace
}  // namespace miravo
