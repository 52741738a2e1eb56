#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/json/Json.h"

namespace miravo {

/// Where particles start, and which way they fly.
enum class EmitterShape {
  /// From a flat disc upwards, fanning out by the angle at its rim.
  Cone,
  /// From a ball outwards.
  Sphere,
  /// From a flat disc outwards.
  Circle,
  /// From a box upwards.
  Box,
};

/// Whether particles follow their object once they are born, or stay behind.
enum class ParticleSpace { Local, World };

struct Burst {
  /// Seconds into each cycle.
  float time = 0;
  int count = 0;
  MIRAVO_FIELDS(time, count)
};

/// How particles are born and how they move, in the units of their object.
///
/// A `Vec2` is a range from which each particle draws its own value. The values of a list "over
/// life" are spread evenly from birth to death, and multiply the particle's own.
struct ParticleSettings {
  static constexpr int kMostParticles = 100'000;

  /// Of one cycle of emission.
  float duration = 5;
  bool looping = true;
  float startDelay = 0;
  /// Starts as if it had been playing for a cycle.
  bool prewarm = false;
  /// Every start with the same seed gives the same particles.
  uint32_t seed = 0;
  int maxParticles = 1000;
  ParticleSpace space = ParticleSpace::Local;

  /// Particles a second.
  float rate = 10;
  std::vector<Burst> bursts;

  EmitterShape shape = EmitterShape::Cone;
  float radius = 0;
  /// The share of the radius, from the rim inwards, in which particles start.
  float thickness = 1;
  float angle = 25;
  Vec3 boxSize{1};

  Vec2 lifetime{2};
  Vec2 speed{1};
  Vec2 size{0.1f};
  Vec2 rotation;
  /// Degrees a second.
  Vec2 spin;
  /// Each particle takes one of them.
  std::vector<Color> colors;
  std::vector<Color> colorOverLife;
  std::vector<float> sizeOverLife;

  /// An acceleration, along the world's axes.
  Vec3 gravity;
  /// The speed falls to about a third in 1 / `drag` seconds.
  float drag = 0;
  /// Degrees a second about the object's y axis.
  float swirl = 0;
  /// The speed at which each particle wanders off its course.
  float turbulence = 0;

  MIRAVO_FIELDS(duration, looping, startDelay, prewarm, seed, maxParticles, space, rate, bursts,
                shape, radius, thickness, angle, boxSize, lifetime, speed, size, rotation, spin,
                colors, colorOverLife, sizeOverLife, gravity, drag, swirl, turbulence)
};

}  // namespace miravo
