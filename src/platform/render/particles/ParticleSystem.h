#pragma once

#include "platform/render/objects/ObjectRenderer.h"
#include "platform/render/particles/ParticlePictures.h"
#include "platform/render/particles/ParticleSimulation.h"
#include "platform/scene/templates/Wiring.h"

namespace miravo {

/// Emits particles and draws them facing the camera. It runs on scaled time, after the animators.
/// Disabling it removes its particles.
///
/// Its controls reach the systems on the active objects below it too.
class ParticleSystem : public ObjectRenderer {
 public:
  ParticleSettings settings;
  bool playOnEnable = true;

  /// Shown unless there is a texture, or a material with a main texture.
  ParticlePicture picture = ParticlePicture::Glow;
  Ref<Texture> texture;
  /// Without a material: multiplies the colours. Above 1 they burn out to white, and bloom.
  float intensity = 1;
  /// Without a material: from 0, where particles cover what is behind them, to 1, where they only
  /// add light to it.
  float additive = 0.7f;
  /// Draws each particle as a streak, as long as the way it flies in this many seconds.
  float stretch = 0;
  /// From 0 to 1: how deeply each particle flickers.
  float twinkle = 0;
  /// How often a second each particle flips over, as confetti does.
  float tumble = 0;

  /// It has stopped emitting, and its last particle and those of the systems below it have died.
  WiredEvent<> OnStopped;

  /// From `Play` until it is paused or has stopped.
  bool IsPlaying() const { return _state == State::Playing; }
  std::span<const Particle> Particles() const { return _simulation.Particles(); }

  /// Goes on after a pause, or starts emitting unless it already is.
  void Play();
  /// Stops emitting, and lets the particles live out their lives.
  void Stop();
  /// Removes the particles.
  void Clear();
  /// Starts afresh, skips ahead by `seconds` and pauses there.
  void Simulate(float seconds);
  /// Adds particles to this system alone, at once.
  void Emit(int count);

  void Draw(DrawContext& context) override;
  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  const Material& DefaultMaterial() const override;

  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };

  /// This one and those below it, if they are enabled.
  template <class Visit>
  void ForEachSystem(Visit visit);
  bool IsSpent() const { return !_simulation.IsEmitting() && Particles().empty(); }
  void BuildMesh(const Mat4& view);

  ParticleSimulation _simulation{settings};
  State _state = State::Stopped;
  Mesh _mesh;
  mutable Ref<Material> _defaultMaterial;
};

}  // namespace miravo
