/*
 * Measures what a frame costs when animators, looping timelines and tweens play at once. One clip
 * text is wrapped into both a controller and a timeline, and each pass of the setup puts the three
 * kinds of playback on objects of their own. Warm-up frames run before the counter exists, so only
 * the timed frames reach the figure at the end.
 */
#include "platform/core/loop/Application.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/motion/animator/Animator.h"
#include "platform/motion/timeline/TimelineDirector.h"
#include "platform/motion/tweens/Tween.h"
#include "support/Figures.h"

namespace miravo {
namespace {

constexpr std::string_view kClip = R"({
  "loop": true,
  "Transform.position.y": [[0, 0], [0.2, 1, "OutBack"]],
  "Transform.rotation": [[0, [0, 0, 0]], [0.2, [0, 360, 0]]],
  "Part:active": [[0, true], [0.1, false]],
  "events": [{"time": 0.1, "method": "SetActive", "argument": true}]
})";

// The format's doubled braces come out as single ones, and {0} takes the clip. The clip is an
// argument, so its own braces need no doubling.
template <class T>
Ref<T> Parse(std::string_view format) {
  return FromJson<Ref<T>>(Format(format, kClip));
}

Ref<SceneObject> NewToy() {
  const auto toy = SceneObject::Create("Toy");
  SceneObject::Create("Part", toy);
  return toy;
}

void Playback(benchmark::State& state) {
  const Application application;
  const auto controller = Parse<AnimatorController>(R"({{"states": {{"Bob": {0}}}}})");
  const auto timeline = Parse<Timeline>(R"({{"tracks": [{{"animate": ".", "clip": {0}}}]}})");
  for (int count = 0; count < 100; ++count) {
    NewToy()->AddComponent<Animator>()->SetController(controller);
    const auto director = NewToy()->AddComponent<TimelineDirector>();
    director->timeline = timeline;
    director->wrapMode = TimelineWrap::Loop;
    Tween::Scale(NewToy()->GetTransform(), Vec3(2), {1e9f});
  }
  // Sixty frames of 1/60 s make one second, five lengths of the 0.2 s clip, so the first loops
  // fall outside the count.
  auto& loop = AppWide<FrameLoop>();
  for (int frame = 0; frame < 60; ++frame) loop.RunFrame(Seconds(1.0 / 60));

  const AllocationCounter counter(state);
  for (auto _ : state) loop.RunFrame(Seconds(1.0 / 60));
}
BENCHMARK(Playback);

const RegisterFigure kFigure({.title = "Allocations in a frame of 300 animators, timelines, tweens",
                              .benchmark = "Playback",
                              .counter = "allocations",
                              .atMost = 0,
                              .beside = "OneAllocation:allocations"});

}  // namespace
}  // namespace miravo
