/*
 * Paints small particle textures from formulas, each on its first request, and keeps them in an
 * app-wide map. `Paint` asks `AlphaAt` for the alpha of each pixel; the colour is the same
 * everywhere, so filtering brings no dark fringe to the edges.
 */
#include "platform/render/particles/ParticlePictures.h"

#include "platform/core/loop/AppWide.h"

namespace miravo {
namespace {

constexpr int kSide = 64;

struct ParticleTextures {
  std::map<ParticlePicture, Ref<Texture>> textures;
};

// 1 in the middle, and about 0.37 at `width`.
float Bell(float distance, float width) { return std::exp(-distance * distance / (width * width)); }

/// 1 inside, and 0 from just short of the picture's edge.
float Within(float distance) { return 1 - glm::smoothstep(0.88f, 0.96f, distance); }

/// The picture runs from -1 to 1.
float AlphaAt(ParticlePicture picture, Vec2 point) {
  const float distance = glm::length(point);
  const float fade = std::max(1 - distance, 0.0f);
  const Vec2 folded = glm::abs(point);
  switch (picture) {
    case ParticlePicture::Glow:
      return 0.7f * Bell(distance, 0.26f) + 0.55f * fade * fade;
    // The smaller coordinate is near 0 along both axes, which makes the four rays. They narrow
    // from 0.09 at the centre to 0.02 at the tip, and `fade` ends them at distance 1.
    case ParticlePicture::Sparkle:
      return Bell(distance, 0.17f) + 0.35f * fade * fade * fade +
             fade * Bell(std::min(folded.x, folded.y), 0.02f + 0.07f * fade * fade);
    case ParticlePicture::Disc:
      return Within(distance);
    // The seventh power leaves the inside faint and the rim strong: 0.008 at half way, but 0.48 at
    // 0.9. The second term is an off-centre highlight.
    case ParticlePicture::Bubble:
      return Within(distance) * (0.08f + std::pow(distance, 7.0f)) +
             0.9f * Bell(glm::distance(point, Vec2(-0.35f, 0.4f)), 0.14f);
    case ParticlePicture::Square:
      return Within(std::max(folded.x, folded.y));
  }
  return 0;
}

Bitmap Paint(ParticlePicture picture) {
  Bitmap bitmap(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Samples the pixels' centres, so the picture is symmetric: x runs from -0.984 at 0 to 0.984
      // at 63.
      const Vec2 point = (Vec2(x, y) + 0.5f) / (kSide / 2.0f) - 1.0f;
      bitmap.Set(x, y, Color().WithAlpha(AlphaAt(picture, point)));
    }
  }
  return bitmap;
}

}  // namespace

const Texture& TextureOf(ParticlePicture picture) {
  Ref<Texture>& texture = AppWide<ParticleTextures>().textures[picture];
  if (!texture) texture = Make<Texture>(Paint(picture), Sampling{TextureFilter::Mipmapped});
  return *texture;
}

}  // namespace miravo
