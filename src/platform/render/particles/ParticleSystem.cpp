/*
 * Plays a particle simulation on an object and draws it as quads that face the camera. While the
 * state is `Playing`, `OnLateUpdate` advances the simulation; `Draw` then rebuilds the mesh for
 * each view. `Play`, `Stop`, `Clear` and `Simulate` act on each enabled system that a walk from
 * the owner reaches, whereas `Emit` concerns this one alone.
 */
#include "platform/render/particles/ParticleSystem.h"

#include <numbers>

#include "platform/core/loop/Clock.h"

namespace miravo {
namespace {

/// Radians a second.
constexpr float kTwinkleRate = 17;

// Gives `ValueAt` a type that `glm::mix` can blend, for colours as well as numbers.
Vec4 Blendable(Color color) { return color.ToVec4(); }
float Blendable(float number) { return number; }

/// Of values that are spread evenly from 0 to 1. With none it is 1.
template <class T>
auto ValueAt(const std::vector<T>& values, float progress) {
  if (values.empty()) return decltype(Blendable(T()))(1);
  // With three values, a progress of 0.25 is position 0.5, half way between the first two.
  // `progress` must lie within 0 to 1; `after` stops at the last value, so a single one works too.
  const float position = progress * (values.size() - 1);
  const auto before = static_cast<size_t>(position);
  const size_t after = std::min(before + 1, values.size() - 1);
  return glm::mix(Blendable(values[before]), Blendable(values[after]), position - before);
}

}  // namespace

template <class Visit>
void ParticleSystem::ForEachSystem(Visit visit) {
  Owner().Walk(Inactive::Skipped, [&](const SceneObject& object) {
    for (const auto& component : object.Components()) {
      auto* const system = dynamic_cast<ParticleSystem*>(component.Get());
      if (system && system->IsActiveAndEnabled()) visit(*system);
    }
  });
}

void ParticleSystem::Play() {
  ForEachSystem([](ParticleSystem& system) {
    // A paused system goes on from where it was. One that has only stopped emitting starts a new
    // cycle among its remaining particles.
    const bool wasPaused = std::exchange(system._state, State::Playing) == State::Paused;
    if (!wasPaused && !system._simulation.IsEmitting()) {
      system._simulation.StartEmitting(system.GetTransform());
    }
  });
}

void ParticleSystem::Stop() {
  ForEachSystem([](ParticleSystem& system) {
    system._simulation.StopEmitting();
    // Particles age only while playing, so a paused system must run on for its last ones to die.
    if (system._state == State::Paused) system._state = State::Playing;
  });
}

void ParticleSystem::Clear() {
  ForEachSystem([](ParticleSystem& system) { system._simulation.Clear(); });
}

void ParticleSystem::Simulate(float seconds) {
  ForEachSystem([&](ParticleSystem& system) {
    system._simulation.Clear();
    system._simulation.StartEmitting(system.GetTransform());
    system._simulation.Advance(seconds, system.GetTransform());
    // Holds the picture at that moment until `Play` resumes it.
    system._state = State::Paused;
  });
}

void ParticleSystem::Emit(int count) {
  if (!IsActiveAndEnabled()) return;
  _simulation.Emit(count, GetTransform());
  // Otherwise the new particles would hang still, as `OnLateUpdate` passes over a stopped system.
  if (_state == State::Stopped) _state = State::Playing;
}

void ParticleSystem::Draw(DrawContext& context) {
  if (Particles().empty()) return;
  BuildMesh(context.View());

  const Texture* shown = texture.Get();
  // The system's texture comes first, then the material's, and the built-in picture last.
  if (!shown && !(material && material->MainTexture())) shown = &TextureOf(picture);
  DrawCall call = CallFor(_mesh, shown);
  // The vertices are already in camera space, so this undoes the view that drawing applies.
  call.model = glm::inverse(context.View());
  context.Draw(call);
}

/// In the camera's space, where facing it is lying in the xy plane.
void ParticleSystem::BuildMesh(const Mat4& view) {
  const Mat4& model = GetTransform().LocalToWorld();
  const Mat4 toView = settings.space == ParticleSpace::Local ? view * model : view;
  const float unit = glm::length(model[1]);

  MeshData& mesh = _mesh.Edit();
  mesh.Clear();
  for (const Particle& particle : Particles()) {
    // Also keeps a lifetime of 0 out of the division below.
    if (particle.age >= particle.lifetime) continue;
    const float progress = particle.age / particle.lifetime;
    const float radius = particle.size * ValueAt(settings.sizeOverLife, progress) * unit / 2;

    Vec3 center = toView * Vec4(particle.position, 1);
    const float angle = glm::radians(particle.rotation);
    Vec3 up = Vec3(-std::sin(angle), std::cos(angle), 0) * radius;
    Vec3 right(up.y, -up.x, 0);
    if (stretch > 0) {
      // Limited by the age, so that a streak does not reach back beyond the particle's birth. The
      // 0 leaves out the translation.
      const Vec3 flown = toView * Vec4(particle.velocity * std::min(stretch, particle.age), 0);
      // A particle that flies straight along the line of sight has no direction on the picture,
      // and stays an upright or rotated square.
      if (const float length = glm::length(Vec2(flown)); length > 1e-6f) {
        right = Vec3(flown.y, -flown.x, 0) * (radius / length);
        // For a flight of (0, 2, 0) and radius r, `up` becomes (0, r + 1, 0) and the centre moves
        // back by 1. The front edge stays r ahead of the particle, and the tail grows by 2.
        up = Vec3(-right.y, right.x, 0) + flown / 2.0f;
        center -= flown / 2.0f;
      }
    }
    // The cosine narrows the quad and mirrors it when negative, like a turning leaf. A tumble of 1
    // is half a turn a second.
    right *= tumble == 0
                 ? 1
                 : std::cos(particle.phases.y + tumble * std::numbers::pi_v<float> * particle.age);

    Color shade = particle.color * Color::FromVec4(ValueAt(settings.colorOverLife, progress));
    // The factor swings between 1 - `twinkle` and 1: with 0.4, between 0.6 and 1.
    shade.a *= 1 - twinkle * (1 + std::sin(particle.phases.x + kTwinkleRate * particle.age)) / 2;
    mesh.AddQuad({center - right - up, {0, 0}, shade}, {center - right + up, {0, 1}, shade},
                 {center + right + up, {1, 1}, shade}, {center + right - up, {1, 0}, shade});
  }
}

void ParticleSystem::Fields(FieldList& fields) {
  ObjectRenderer::Fields(fields);
  // Puts the settings into the same list as the component's own fields.
  settings.Fields(fields);
  fields("playOnEnable", playOnEnable);
  fields("picture", picture);
  fields("texture", texture);
  fields("intensity", intensity);
  fields("additive", additive);
  fields("stretch", stretch);
  fields("twinkle", twinkle);
  fields("tumble", tumble);
  fields("onStopped", OnStopped);
}

void ParticleSystem::Methods(MethodList& methods) {
  ObjectRenderer::Methods(methods);
  methods("Play", this, &ParticleSystem::Play);
  methods("Stop", this, &ParticleSystem::Stop);
  methods("Clear", this, &ParticleSystem::Clear);
  methods("Emit", this, &ParticleSystem::Emit);
}

const Material& ParticleSystem::DefaultMaterial() const {
  // A material of its own, since intensity and additive differ from system to system. They are set
  // on each call, so changes show at once; a `material` that is set replaces this one and takes
  // neither.
  if (!_defaultMaterial) _defaultMaterial = Material::Create("Unlit/Transparent");
  _defaultMaterial->SetFloat("_Intensity", intensity);
  _defaultMaterial->SetFloat("_Additive", additive);
  return *_defaultMaterial;
}

void ParticleSystem::OnEnable() {
  ObjectRenderer::OnEnable();
  if (!playOnEnable) return;
  _state = State::Playing;
  _simulation.StartEmitting(GetTransform());
}

void ParticleSystem::OnLateUpdate() {
  if (_state != State::Playing) return;
  _simulation.Advance(AppWide<Clock>().DeltaTime(), GetTransform());
  if (!IsSpent()) return;

  bool areAllSpent = true;
  // One system that is not spent holds back the event, so it comes after the last particle of the
  // whole effect.
  ForEachSystem([&](const ParticleSystem& system) { areAllSpent &= system.IsSpent(); });
  if (!areAllSpent) return;
  // Set before the event, so that a handler can call `Play` without its state being overwritten.
  _state = State::Stopped;
  OnStopped.Raise();
}

void ParticleSystem::OnDisable() {
  ObjectRenderer::OnDisable();
  _state = State::Stopped;
  // If it were still emitting, a later `Play` would not start a new cycle.
  _simulation.StopEmitting();
  _simulation.Clear();
}

}  // namespace miravo
