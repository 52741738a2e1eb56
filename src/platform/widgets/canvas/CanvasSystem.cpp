/*
 * Takes the canvases through each frame's preparation: fit, layout, collect, rebuild, batch. The
 * order matters, since each step reads sizes or items that the steps before it have settled. The
 * revision counter shows whether a rebuild round still built anything.
 */
#include "platform/widgets/canvas/CanvasSystem.h"

#include "platform/core/loop/FrameLoop.h"
#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/layout/Layout.h"

namespace miravo {
namespace {

/// Rebuilding one graphic can make others dirty, as when a glyph atlas grows.
constexpr int kMostRebuildRounds = 3;

}  // namespace

CanvasSystem::CanvasSystem() {
  AppWide<FrameLoop>().On(Stage::Layout).Add(this, &CanvasSystem::Prepare);
}

void CanvasSystem::Add(Canvas& canvas) { _canvases.emplace_back(canvas); }

void CanvasSystem::Remove(Canvas& canvas) { std::erase(_canvases, Ref(&canvas)); }

const Ref<Material>& CanvasSystem::MaterialWith(uint8_t features) {
  // The flags themselves are the index: all four together give 15, the last of the 16 places. Each
  // material is made when it is first asked for and then shared.
  Ref<Material>& material = _materials.at(features);
  if (material) return material;
  material = Material::Create("UI/Default");
  material->SetKeyword("NO_TEXTURE", !(features & kTextured));
  material->SetKeyword("NO_OUTLINE", !(features & kOutlined));
  material->SetKeyword("ROUND_CLIP", features & kRoundClip);
  material->SetKeyword("CUT_OUT", features & kCutOut);
  return material;
}

void CanvasSystem::Prepare() {
  const auto forEachCanvas = [this](auto step) {
    _preparing = _canvases;
    for (const auto& canvas : _preparing) {
      if (canvas && canvas->IsActiveAndEnabled()) LogFailureOf([&] { step(*canvas); });
    }
  };

  forEachCanvas([](Canvas& canvas) { canvas.Fit(); });
  AppWide<LayoutQueue>().Flush();
  forEachCanvas([](Canvas& canvas) { canvas._list.Collect(canvas); });
  for (int round = 0; round < kMostRebuildRounds; ++round) {
    const uint64_t before = _revision;
    forEachCanvas([](Canvas& canvas) { canvas._list.RebuildGraphics(canvas.ScaleFactor()); });
    // A round that built no mesh has left nothing dirty, so the rounds can stop early.
    if (_revision == before) break;
  }
  forEachCanvas([this](Canvas& canvas) {
    if (canvas._batcher.Update(canvas._list, canvas.Root())) NextRevision();
  });
}

}  // namespace miravo
