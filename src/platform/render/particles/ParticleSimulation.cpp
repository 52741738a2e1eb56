/*
 * Runs the life of particles on the CPU, in short steps. In each step `Advance` moves the living,
 * removes the dead, asks `RunEmitter` how many are due and has `Emit` create them. The chance in
 * it comes from one seeded generator, so the order of the draws is part of the result: one more or
 * one fewer changes all that follow.
 */
#include "platform/render/particles/ParticleSimulation.h"

#include <numbers>

#include "platform/scene/Transform.h"

namespace miravo {
namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
constexpr float kLongestStep = 1.0f / 30;
// Without a lower bound, a duration of 0 would keep `RunEmitter` wrapping round for ever.
constexpr float kShortestCycle = 0.01f;
/// Bounds the work of a prewarm or a jump in time.
constexpr float kLongestAdvance = 120;
/// Radians a second along each axis, with no common beat.
constexpr Vec3 kWanderRates{2.3f, 1.7f, 2.9f};

}  // namespace

void ParticleSimulation::StartEmitting(const Transform& emitter) {
  _random.seed(_settings.seed);
  _isEmitting = true;
  // A prewarmed system skips its start delay.
  _time = _settings.prewarm ? 0 : -std::max(_settings.startDelay, 0.0f);
  _owed = 0;
  if (_settings.prewarm) Advance(_settings.duration, emitter);
}

void ParticleSimulation::Advance(float seconds, const Transform& emitter) {
  for (float left = std::min(seconds, kLongestAdvance); left > 0; left -= kLongestStep) {
    const float step = std::min(left, kLongestStep);
    // The dead go before births, so that they make room under `maxParticles`. The newborn come
    // after `Move`, and are then the tail of the list, from `older` on.
    Move(step, emitter);
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    const size_t older = _particles.size();
    Emit(RunEmitter(step), emitter);
    // Each was born at some time during the step; otherwise a fast stream would come in clumps.
    for (Particle& born : std::span(_particles).subspan(older)) {
      born.position += born.velocity * Pick({0, step});
    }
  }
}

int ParticleSimulation::RunEmitter(float seconds) {
  const float cycle = std::max(_settings.duration, kShortestCycle);
  while (_isEmitting && seconds > 0) {
    // The duration may have been shortened in mid-cycle. With `_time` at 4 and a new duration of
    // 2, this pass spends no time and starts the next cycle.
    const float from = std::min(_time, cycle);
    const bool endsCycle = from + seconds >= cycle;
    const float to = endsCycle ? cycle : from + seconds;

    _owed += _settings.rate * (std::max(to, 0.0f) - std::max(from, 0.0f));
    for (const Burst& burst : _settings.bursts) {
      // The start counts and the end does not, so a burst on the border of two steps fires once.
      if (burst.time >= from && burst.time < to) _owed += burst.count;
    }

    seconds = endsCycle ? seconds - (to - from) : 0;
    _time = endsCycle ? 0 : to;
    if (endsCycle && !_settings.looping) _isEmitting = false;
  }
  float due = 0;
  // At 100 a second, a step of 1/30 owes 3.33: 3 are due and 0.33 waits for the next step. `fmax`
  // turns a NaN into 0, and the upper bound keeps the cast in range.
  _owed = std::modf(std::fmin(std::fmax(_owed, 0.0f), ParticleSettings::kMostParticles), &due);
  return static_cast<int>(due);
}

void ParticleSimulation::Emit(int count, const Transform& emitter) {
  const int most = std::clamp(_settings.maxParticles, 0, ParticleSettings::kMostParticles);
  const auto& colors = _settings.colors;
  // Whatever finds no room is dropped, not owed. If `maxParticles` has sunk below the number
  // alive, the count is negative and nothing is born.
  for (count = std::min<int>(count, most - std::ssize(_particles)); count > 0; --count) {
    const Ray start = PickStart();
    // Braces evaluate from left to right, which fixes the order of the draws. Function arguments
    // would leave it to the compiler.
    Particle& born = _particles.emplace_back(Particle{
        .position = start.origin,
        .velocity = start.direction * Pick(_settings.speed),
        .lifetime = Pick(_settings.lifetime),
        .size = Pick(_settings.size),
        .rotation = Pick(_settings.rotation),
        .spin = Pick(_settings.spin),
        .color = colors.empty() ? Color() : colors[_random() % colors.size()],
        .phases = Vec3{Pick(), Pick(), Pick()} * kFullTurn,
    });
    if (_settings.space == ParticleSpace::World) {
      born.position = emitter.TransformPoint(born.position);
      born.velocity = emitter.TransformVector(born.velocity);
    }
  }
}

void ParticleSimulation::Move(float seconds, const Transform& emitter) {
  const bool isLocal = _settings.space == ParticleSpace::Local;
  // World particles are not scaled by the object when drawn, so its scale is applied to their
  // motion here.
  const float unit = isLocal ? 1 : glm::length(emitter.TransformVector(kUp));
  const Vec3 gravity =
      isLocal ? glm::conjugate(emitter.Rotation()) * _settings.gravity : _settings.gravity * unit;
  const Vec3 gained = gravity * seconds;
  // An exponential gives the same loss however the time is split: a drag of 2 leaves 37% after
  // half a second.
  const float kept = std::exp(-_settings.drag * seconds);
  const float wander = _settings.turbulence * unit * seconds;
  const Vec3 center = isLocal ? Vec3() : emitter.Position();
  const Quat turn =
      glm::angleAxis(glm::radians(_settings.swirl * seconds), isLocal ? kUp : emitter.Up());

  for (Particle& particle : _particles) {
    particle.age += seconds;
    particle.rotation += particle.spin * seconds;
    particle.velocity = particle.velocity * kept + gained;
    particle.position += particle.velocity * seconds;
    if (wander != 0) {
      particle.position += glm::sin(particle.phases + kWanderRates * particle.age) * wander;
    }
    if (_settings.swirl != 0) {
      // Turning the velocity too keeps the particle on its course relative to the swirl.
      particle.position = center + turn * (particle.position - center);
      particle.velocity = turn * particle.velocity;
    }
  }
}

Ray ParticleSimulation::PickStart() {
  if (_settings.shape == EmitterShape::Box) {
    return {(Vec3{Pick(), Pick(), Pick()} - 0.5f) * _settings.boxSize, kUp};
  }
  if (_settings.shape == EmitterShape::Sphere) {
    const Vec3 direction = PickDirection();
    return {direction * (PickDistance(3) * _settings.radius), direction};
  }

  const float bearing = Pick({0, kFullTurn});
  const Vec3 outwards(std::cos(bearing), 0, std::sin(bearing));
  const float distance = PickDistance(2);
  // `distance` is a share of the radius, so even a cone of radius 0 fans out. At an angle of 25, a
  // share of 0.5 tilts by 12.5 degrees.
  const float tilt =
      glm::radians(_settings.shape == EmitterShape::Cone ? _settings.angle * distance : 90);
  return {outwards * (distance * _settings.radius),
          kUp * std::cos(tilt) + outwards * std::sin(tilt)};
}

Vec3 ParticleSimulation::PickDirection() {
  // Bands of equal height on a sphere have equal areas, so an even height gives an even spread.
  const float height = Pick({-1, 1});
  const float bearing = Pick({0, kFullTurn});
  const float across = std::sqrt(1 - height * height);
  return {std::cos(bearing) * across, height, std::sin(bearing) * across};
}

/// A share of the radius, such that particles fill a disc or a ball evenly.
float ParticleSimulation::PickDistance(float dimensions) {
  const float hollow = 1 - std::clamp(_settings.thickness, 0.0f, 1.0f);
  // In a full disc a draw of 0.25 gives 0.5, as half the radius holds a quarter of the area. With
  // a thickness of 0 the result is 1, the rim.
  return std::pow(Pick({std::pow(hollow, dimensions), 1}), 1 / dimensions);
}

// The standard's distributions differ from one library to the next; its generators do not.
float ParticleSimulation::Pick(Vec2 range) {
  // A float holds 24 bits exactly, so the share stays below 1. All 32 bits could round up to it.
  return std::lerp(range.x, range.y, static_cast<float>(_random() >> 8) / (1 << 24));
}

}  // namespace miravo
