#pragma once

#include <array>
#include <optional>

#include "platform/render/materials/Material.h"
#include "platform/render/pictures/RenderTexture.h"

namespace miravo {

struct BlitOptions {
  /// Gets the source as "_MainTex". Without one, the source replaces what is there.
  const Material* material = nullptr;
  const PropertyBlock* properties = nullptr;
  /// The texture coordinates at the target's bottom left, top left, top right and bottom right.
  std::optional<std::array<Vec2, 4>> corners;
};

/// Stretches `source` over all of `target`, which must be another texture.
void Blit(const Texture& source, RenderTexture& target, const BlitOptions& options = {});

}  // namespace miravo
