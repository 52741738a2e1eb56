/*
 * Times a whole frame of a small 3D scene, drawn plainly, with antialiasing, with bloom, or only
 * on demand. Each run builds its own application, headless context, renderer and scene, then a
 * camera set up for the look under test. A few frames run before the drawing mode is set and the
 * allocation counter starts. The figures limit the allocations of the glowing frame and compare
 * the on-demand frame with the plain one.
 */
#include "platform/core/loop/Application.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/render/HeadlessContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/objects/MeshRenderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/render/post/PostProcessVolume.h"
#include "platform/scene/assets/FolderAssets.h"
#include "support/Figures.h"

namespace miravo {
namespace {

enum class Look { Plain, Antialiased, Glowing };

/// A backdrop, 50 lit shapes and a fountain of 1,000 particles.
void BuildScenery() {
  const auto addShape = [](Primitive primitive, Vec3 position, float size) {
    const auto object = SceneObject::Create("Shape");
    object->GetTransform().SetLocal(position, {}, Vec3(size));
    object->AddComponent<MeshFilter>()->primitive = primitive;
    object->AddComponent<MeshRenderer>();
  };
  addShape(Primitive::Quad, {0, 0, 20}, 40);
  // Ten rows of five make the 50 shapes, with cones in even rows and cubes in odd ones. Column 0
  // to 4 gives x from -2 to 2, and row 0 to 9 gives y from -5 to 4, all at z 10, between the
  // fountain at 5 and the backdrop at 20.
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 5; ++column) {
      addShape(row % 2 ? Primitive::Cube : Primitive::Cone, {column - 2, row - 5, 10}, 0.6f);
    }
  }

  const auto fountain = SceneObject::Create("Fountain");
  fountain->GetTransform().SetPosition({0, -1, 5});
  fountain->AddComponent<ParticleSystem>([](ParticleSystem& system) {
    system.settings.rate = 1000;
    system.settings.prewarm = true;
    system.intensity = 2;
  });
}

void Scenery(benchmark::State& state, Look look, Drawing drawing) {
  const Application application;
  SetResources(Make<FolderAssets>(MIRAVO_RESOURCES));
  CreateAppWide<HeadlessContext>();
  auto& renderer = CreateAppWide<Renderer>();
  BuildScenery();
  const auto eye = SceneObject::Create("Camera");
  eye->AddComponent<Camera>()->antialiasing = look == Look::Antialiased;
  if (look == Look::Glowing) {
    const auto profile = eye->AddComponent<PostProcessVolume>()->profile = Make<VolumeProfile>();
    profile->bloom.intensity = 1;
  }

  // The warm-up and the timed loop share this step, so the renderer's Finish is part of each
  // measured frame.
  const auto runFrame = [&] {
    AppWide<FrameLoop>().RunFrame(Seconds(1.0 / 60));
    renderer.Finish();
  };
  for (int frame = 0; frame < 3; ++frame) runFrame();
  // Set after the warm-up, so the on-demand run has gone through the same first three frames as
  // the others.
  renderer.SetDrawing(drawing);
  const AllocationCounter counter(state);
  for (auto _ : state) runFrame();
}
BENCHMARK_CAPTURE(Scenery, Plain, Look::Plain, Drawing::EveryFrame)->UseRealTime();
BENCHMARK_CAPTURE(Scenery, Antialiased, Look::Antialiased, Drawing::EveryFrame)->UseRealTime();
BENCHMARK_CAPTURE(Scenery, Glowing, Look::Glowing, Drawing::EveryFrame)->UseRealTime();
BENCHMARK_CAPTURE(Scenery, Unwatched, Look::Plain, Drawing::OnDemand)->UseRealTime();

const RegisterFigure kAllocations({.title = "Allocations in a frame of meshes, particles and bloom",
                                   .benchmark = "Scenery/Glowing",
                                   .counter = "allocations",
                                   .atMost = 0,
                                   .beside = "OneAllocation:allocations"});
// Figures name a captured benchmark as function/case, without the suffix that UseRealTime adds to
// the printed name. The limit is a ratio: if the plain frame takes 5 ms, the unwatched one may
// take 0.1 ms.
const RegisterFigure kUnwatched({.title = "A frame that nobody looks at, over one that is drawn",
                                 .benchmark = "Scenery/Unwatched",
                                 .baseline = "Scenery/Plain",
                                 .atMost = 0.02});

}  // namespace
}  // namespace miravo
