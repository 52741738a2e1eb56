#pragma once

#include <random>
#include <span>
#include <vector>

#include "platform/render/particles/ParticleSettings.h"

namespace miravo {

class Transform;

struct Particle {
  /// In the space that the settings name.
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 0;
  float size = 0;
  float rotation = 0;
  float spin = 0;
  Color color;
  /// Three angles of its own, so that no two particles wander or twinkle in step.
  Vec3 phases;
};

/// Gives birth to particles, moves them and lets them die. It draws nothing.
class ParticleSimulation {
 public:
  /// `settings` may change at any time, and must outlive the simulation.
  explicit ParticleSimulation(const ParticleSettings& settings) : _settings(settings) {}

  /// The oldest first.
  std::span<const Particle> Particles() const { return _particles; }
  bool IsEmitting() const { return _isEmitting; }

  /// Starts the first cycle. The particles that are alive stay.
  void StartEmitting(const Transform& emitter);
  void StopEmitting() { _isEmitting = false; }
  void Clear() { _particles.clear(); }

  void Advance(float seconds, const Transform& emitter);
  void Emit(int count, const Transform& emitter);

 private:
  void Move(float seconds, const Transform& emitter);
  /// How many particles are due in the next seconds.
  int RunEmitter(float seconds);
  Ray PickStart();
  Vec3 PickDirection();
  float PickDistance(float dimensions);
  float Pick(Vec2 range = {0, 1});

  const ParticleSettings& _settings;
  std::vector<Particle> _particles;
  std::mt19937 _random;
  bool _isEmitting = false;
  /// Into the cycle; below zero during the start delay.
  float _time = 0;
  /// The fraction of a particle that the rate has built up.
  float _owed = 0;
};

}  // namespace miravo
