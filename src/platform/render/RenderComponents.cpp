/*
 * Adds the components for cameras, post-processing, lights, fog, meshes, sprites, particles and
 * material values to the app-wide `ComponentRegistry` in a single call. A type is registered here
 * only if it stands in one of the lists, so a new one needs its entry.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/drawing/Camera.h"
#include "platform/render/objects/Lights.h"
#include "platform/render/objects/MaterialValue.h"
#include "platform/render/objects/MeshRenderer.h"
#include "platform/render/objects/SpriteRenderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/render/post/PostProcessVolume.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterRenderComponents() {
  auto& registry = AppWide<ComponentRegistry>();
  registry.Add<Camera, PostProcessVolume>();
  registry.Add<AmbientLight, SunLight, LampLight, Fog>();
  registry.Add<MeshFilter, MeshRenderer, SpriteRenderer, ParticleSystem>();
  registry.Add<MaterialFloat, MaterialVector, MaterialColor>();
}

}  // namespace miravo
