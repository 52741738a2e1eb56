/*
 * Plays timelines written as JSON in quarter-second frames and compares what the puppets on the
 * toy and its arm receive. A test writes the timeline and builds its director through the fixture,
 * then runs frames and reads the puppets' fields, notes and times. The first frame of playing
 * shows the start time itself, so the fifth frame stands at 1 s, not 1.25 s.
 */
#include "MotionTest.h"
#include "platform/motion/timeline/TimelineDirector.h"

namespace miravo {
namespace {

class TimelineTest : public MotionTest {
 protected:
  void BuildDirector(std::string_view timeline, TimelineWrap wrapMode) {
    WriteFile("Show.timeline", timeline);
    BuildWith(R"("TimelineDirector": {"timeline": "Show"})");
    director = object->GetComponent<TimelineDirector>();
    director->wrapMode = wrapMode;
  }

  Ref<TimelineDirector> director;
};

TEST_F(TimelineTest, PlaysClipsAndActivatesObjectsInTheirTracks) {
  BuildDirector(R"({"tracks": [
    {"animate": ".", "start": 1, "clip": {"Puppet.level": [[0, 10], [0.5, 20]],
                                          "events": [{"time": 0.5, "method": "Note"}]}},
    {"animate": ".", "start": 0.25, "clip": {"Puppet.level": [[0, 1], [0.5, 3]]}},
    {"activate": "Arm", "start": 0.25, "end": 0.5}, {"activate": "Arm", "start": 1.25}]})",
                TimelineWrap::Hold);
  std::vector<float> levels;
  std::string activity;
  for (int frame = 0; frame < 8; ++frame) {
    RunQuarters();
    levels.push_back(puppet->level);
    activity += arm->IsActiveAndEnabled() ? '#' : '-';
  }
  // At 0 s no clip has begun, and the earlier one's first value, 1, already shows. From 0.25 s it
  // gives 1, 2, 3, from 1 s the other gives 10, 15, 20, and the last frame is held at 1.5 s.
  EXPECT_THAT(levels, ElementsAre(1, 1, 2, 3, 10, 15, 20, 20));
  // The end of an activation is exclusive: the arm is on at 0.25 s and off again at 0.5 s.
  EXPECT_EQ(activity, "-#---###");
  EXPECT_EQ(puppet->notes.size(), 1);
  EXPECT_EQ(director->Time(), 1.5);
}

TEST_F(TimelineTest, ControlsHearTheTimeGoBackInALoop) {
  BuildDirector(R"({"duration": 0.75, "tracks": [{"control": "Arm"}]})", TimelineWrap::Loop);
  arm->Owner().SetActive(false);
  RunQuarters(2);
  // Playing a director that already plays does not rewind it, so the next time is 0.5.
  director->Play();
  RunQuarters(3);
  EXPECT_THAT(arm->times, ElementsAre(0, 0.25, 0.5, 0, 0.25));

  object->SetActive(false);
  // "start" and not "start asleep" shows that the inactive arm was activated before it was told.
  // The loop adds no second start.
  EXPECT_THAT(arm->notes, ElementsAre("start", "stop"));
  object->SetActive(true);
  EXPECT_TRUE(director->IsPlaying());
  EXPECT_EQ(director->Time(), 0);
}

TEST_F(TimelineTest, StopsAtItsEndAndWaitsToBePlayed) {
  BuildDirector(R"({"tracks": [{"animate": "Arm", "clip": {"Puppet.level": [[0, 0], [0.6, 6]]}},
                               {"activate": "Leg"}]})",
                TimelineWrap::None);
  RunQuarters(4);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Show.timeline: tracks[1]")));
  // The frames fall at 0, 0.25, 0.5 and 0.75 s, past the end at 0.6 s, yet the clip's last value
  // is applied.
  EXPECT_EQ(arm->level, 6);
  EXPECT_FALSE(director->IsPlaying());

  director->playOnAwake = false;
  object->SetActive(false);
  object->SetActive(true);
  RunQuarters();
  EXPECT_EQ(arm->level, 6);
  director->SetTime(0.3);
  director->Play();
  RunQuarters();
  // The first frame shows the time that was set, before any step is added: 0.3 s of a clip that
  // rises by 10 a second.
  EXPECT_FLOAT_EQ(arm->level, 3);
}

}  // namespace
}  // namespace miravo
