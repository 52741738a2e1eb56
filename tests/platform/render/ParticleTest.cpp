/*
 * Simulates particle systems without a renderer and checks how many particles live, where they
 * are, and when a system reports that it has stopped. Systems are built from JSON and start by
 * themselves unless told otherwise. A child object's system is controlled along with its parent's,
 * so simulating, playing or stopping the parent reaches both.
 */
#include "platform/render/RenderComponents.h"
#include "platform/render/particles/ParticleSystem.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using testing::SizeIs;

class ParticleTest : public AppTest {
 protected:
  ParticleTest() { RegisterRenderComponents(); }

  Ref<ParticleSystem> Add(std::string_view fields, const Ref<SceneObject>& parent = nullptr) {
    return Build(Format(R"({{"ParticleSystem": {0}}})", fields), parent)
        ->GetComponent<ParticleSystem>();
  }

  static std::vector<Vec3> Positions(const ParticleSystem& system) {
    std::vector<Vec3> positions;
    for (const Particle& particle : system.Particles()) positions.push_back(particle.position);
    return positions;
  }
};

TEST_F(ParticleTest, EmissionDoesNotDependOnTheFrameRate) {
  // Counts after 2.5 s, rounded down: 11 × 2.5 = 27.5, after the delay 11 × 0.5 = 5.5, for one
  // second 10.5, and with a second of prewarming 11 × 3.5 = 38.5. The bursts come at 0, 1 and 2 s
  // and at 0.9 and 1.9 s, which makes 30 + 2. The last case must end at its limit despite a huge
  // rate and no duration.
  const std::pair<const char*, size_t> cases[] = {
      {R"("rate": 11)", 27},
      {R"("rate": 11, "startDelay": 2)", 5},
      {R"("rate": 10.5, "duration": 1, "looping": false)", 10},
      {R"("rate": 11, "duration": 1, "prewarm": true)", 38},
      {R"("rate": 0, "duration": 1, "bursts": [{"count": 10}, {"time": 0.9, "count": 1}])", 32},
      {R"("rate": 1e30, "duration": 0, "maxParticles": 7)", 7},
  };
  for (const auto& [fields, count] : cases) {
    for (const int frames : {10, 150}) {
      // A lifetime of 9 s outlasts the run, so the count of living particles is the count emitted.
      const auto system = Add(Format(R"({{"lifetime": [9, 9], {0}}})", fields));
      RunFrames(frames, 2.5s / frames);
      EXPECT_EQ(system->Particles().size(), count) << fields << " in " << frames << " frames";
    }
  }
}

TEST_F(ParticleTest, ARestartRepeatsItselfAndAnotherSeedDoesNot) {
  const auto system = Add(R"({"shape": "Sphere", "speed": [1, 3], "turbulence": 1})");
  const auto child =
      Add(R"({"shape": "Sphere", "speed": [1, 3], "turbulence": 1, "seed": 2})", system->Owner());
  RunFor(1s);
  const auto first = Positions(*system);
  EXPECT_NE(Positions(*child), first);

  // Goes back to the start and pauses, for the child as well.
  system->Simulate(0);
  RunFor(1s);
  EXPECT_THAT(child->Particles(), IsEmpty()) << "it is paused until it is played";
  system->Play();
  RunFor(1s);
  // Exact equality holds because the second run repeats both the seed and the frame steps.
  EXPECT_EQ(Positions(*system), first);
  EXPECT_THAT(child->Particles(), SizeIs(first.size()));
}

TEST_F(ParticleTest, GravityPullsDownInEitherSpaceHoweverTheObjectIsTurned) {
  for (const ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
    // With no speed of its own and a single emitted particle, only gravity moves it.
    const auto system = Add(R"({"playOnEnable": false, "speed": [0, 0], "gravity": [0, -2, 0]})");
    system->settings.space = space;
    Transform& transform = system->GetTransform();
    transform.SetLocal({5, 0, 0}, FromEuler({0, 0, 90}), Vec3(3));
    system->Emit(1);
    RunFor(1s);

    Vec3 position = Positions(*system).at(0);
    // Local positions are relative to the turned and scaled object and must be brought into the
    // world to compare.
    if (space == ParticleSpace::Local) position = transform.TransformPoint(position);
    // A pull of 2 for one second gives a fall of 2 / 2 = 1, and the object's scale makes it 3,
    // straight down in the world despite the turn. The tolerance allows for moving in steps.
    EXPECT_LT(glm::distance(position, Vec3(5, -3, 0)), 0.1f) << EnumName(space);
  }
}

TEST_F(ParticleTest, ItReportsStoppingOnceAllBelowHaveDiedAndCanRestartFromThere) {
  const auto system = Add(R"({"lifetime": [0.5, 0.5]})");
  Add(R"({"lifetime": [1, 1]})", system->Owner());
  int stops = 0;
  Object restarter;
  system->OnStopped.Add(&restarter, [&] {
    ++stops;
    // Restarts the system from within its own report, which must neither report again nor lose the
    // new particles.
    system->Owner().SetActive(false);
    system->Owner().SetActive(true);
  });
  RunFor(1s);
  system->Stop();
  RunFor(0.75s);
  EXPECT_THAT(system->Particles(), IsEmpty());
  // The system's own particles lived for 0.5 s and are gone, but the child's live for 1 s, so 0.75
  // s after the stop it is too early to report.
  EXPECT_EQ(stops, 0);

  RunFor(1s);
  EXPECT_EQ(stops, 1);
  EXPECT_THAT(system->Particles(), testing::Not(IsEmpty()));
}

}  // namespace
}  // namespace miravo
