/*
 * Gathers the enabled lights into the one `Lighting` that a camera's picture is drawn with. Lights
 * enter the render pipeline's list when they are enabled, and `SeenBy` lets those on the camera's
 * layers add themselves in that order. Ambient lights add up, whereas a later sun or fog replaces
 * an earlier one.
 */
#include "platform/render/objects/Lights.h"

#include "platform/render/drawing/Camera.h"
#include "platform/render/drawing/RenderPipeline.h"

namespace miravo {

Lighting Light::SeenBy(const Camera& camera) {
  Lighting lighting;
  AppWide<RenderPipeline>()._lights.ForEach([&](const Light& light) {
    if (camera.cullingMask.Has(light.Owner().Layer())) light.AddTo(lighting);
  });
  // Lamps and fog do not set `hasMainLight`, so a scene with only those still gets this daylight,
  // and keeps its lamps and fog.
  if (!lighting.hasMainLight) {
    lighting.skyColor = Vec3(0.62f);
    lighting.groundColor = Vec3(0.36f);
    lighting.towardsSun = glm::normalize(Vec3(-0.45f, 0.75f, -0.5f));
    lighting.sunColor = Vec3(0.5f);
  }
  return lighting;
}

void Light::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("color", color);
  fields("intensity", intensity);
}

// A light that is enabled again goes to the end of the list, and so becomes the last one.
void Light::OnEnable() { AppWide<RenderPipeline>()._lights.PushBack(*this); }

void AmbientLight::Fields(FieldList& fields) {
  Light::Fields(fields);
  fields("groundColor", groundColor);
}

void AmbientLight::AddTo(Lighting& lighting) const {
  lighting.hasMainLight = true;
  lighting.skyColor += Strength(color);
  lighting.groundColor += Strength(groundColor);
}

void SunLight::AddTo(Lighting& lighting) const {
  lighting.hasMainLight = true;
  // Negated, because the light shines forwards and this points back to where it comes from.
  lighting.towardsSun = -GetTransform().Forward();
  lighting.sunColor = Strength(color);
}

void LampLight::Fields(FieldList& fields) {
  Light::Fields(fields);
  fields("range", range);
}

void LampLight::AddTo(Lighting& lighting) const {
  // Keeps the index below `kMaxLamps`, and lets no lamp without range or intensity use up a place.
  if (lighting.lampCount == Lighting::kMaxLamps || range <= 0 || intensity <= 0) return;
  lighting.lampPlaces[lighting.lampCount] = {GetTransform().Position(), range};
  lighting.lampColors[lighting.lampCount++] = Strength(color);
}

void Fog::Fields(FieldList& fields) {
  Light::Fields(fields);
  fields("density", density);
}

void Fog::AddTo(Lighting& lighting) const { lighting.fog = {Strength(color), density}; }

}  // namespace miravo
