#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/core/loop/AppWide.h"
#include "platform/render/materials/Material.h"

namespace miravo {

class Canvas;

/// What the default shader can leave out or add for one draw.
enum ShaderFeature : uint8_t { kTextured = 1, kOutlined = 2, kRoundClip = 4, kCutOut = 8 };

/// Gets the running canvases ready to be drawn: `AppWide<CanvasSystem>()`. At `Stage::Layout` it
/// fits them to their screens, runs the layouts, rebuilds dirty graphics and batches what has
/// changed. None of that needs a renderer.
class CanvasSystem : public Object {
 public:
  CanvasSystem();

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  /// In the order they were enabled.
  std::span<const Ref<Canvas>> Canvases() const { return _canvases; }

  const Ref<Material>& DefaultMaterial() { return MaterialWith(kTextured | kOutlined); }
  const Ref<Material>& MaterialWith(uint8_t features);

  /// A number for a mesh that has just been built.
  uint64_t NextRevision() { return ++_revision; }
  /// How many graphics' and canvases' meshes have been built so far.
  uint64_t RebuildCount() const { return _revision; }

 private:
  void Prepare();

  std::vector<Ref<Canvas>> _canvases;
  /// A copy of those for `Prepare`, during which they may come and go.
  std::vector<Ref<Canvas>> _preparing;
  std::array<Ref<Material>, 16> _materials;
  uint64_t _revision = 0;
};

}  // namespace miravo
