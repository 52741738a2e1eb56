#include "platform/render/post/PostProcessVolume.h"

#include "platform/core/base/Log.h"
#include "platform/render/drawing/Blit.h"

namespace miravo {
namespace {

/// Below the first, which has a quarter of the picture's width and height.
constexpr int kGlowLevels = 4;

TemporaryTexture Smaller(const Texture& texture, int divisor) {
  return {std::max(texture.Width() / divisor, 1), std::max(texture.Height() / divisor, 1),
          PixelFormat::RgbaHalf};
}

}  // namespace

void PostProcessVolume::Apply(const Texture& picture, RenderTexture& target) {
  const Finally forget([this] { _values.Clear(); });
  const VolumeProfile::Bloom& bloom = profile->bloom;
  const VolumeProfile::Grading& grading = profile->grading;
  const VolumeProfile::Vignette& vignette = profile->vignette;

  std::optional<TemporaryTexture> glow;
  if (bloom.intensity > 0) {
    _values.SetTexture("_Glow", *glow.emplace(Glow(picture)));
    _values.SetVector("_GlowColor", bloom.tint.ToVec4() * bloom.intensity);
  }
  // The picture's values are gamma-encoded, and exposure is a factor of the light itself.
  _values.SetVector("_Gain", grading.filter.ToVec4() * std::exp2(grading.exposure / 2.2f));
  _values.SetFloat("_Contrast", grading.contrast);
  _values.SetFloat("_Saturation", grading.saturation);
  _values.SetColor("_Vignette", vignette.color.WithAlpha(vignette.intensity));
  _values.SetFloat("_VignetteReach", vignette.reach);
  _values.SetFloat("_Weight", std::min(weight, 1.0f));
  Pass("Post/Look", picture, target);
}

void PostProcessVolume::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("profile", profile);
  fields("weight", weight);
}

TemporaryTexture PostProcessVolume::Glow(const Texture& picture) {
  _values.SetFloat("_Threshold", profile->bloom.threshold);
  _values.SetFloat("_Scatter", glm::mix(0.1f, 0.9f, std::clamp(profile->bloom.scatter, 0.f, 1.f)));
  TemporaryTexture glow = Smaller(picture, 4);
  Pass("Post/BloomExtract", picture, *glow);
  Widen(*glow, kGlowLevels);
  return glow;
}

/// Blends in a blurred copy of half the size, which has been widened in the same way.
void PostProcessVolume::Widen(RenderTexture& glow, int levels) {
  if (levels == 0) return;
  const TemporaryTexture half = Smaller(glow, 2);
  Pass("Post/BloomDown", glow, *half);
  Widen(*half, levels - 1);
  Pass("Post/BloomUp", *half, glow);
}

void PostProcessVolume::Pass(std::string_view shader, const Texture& source,
                             RenderTexture& target) {
  _values.SetVector("_Texel", {1.0f / source.Size(), 0, 0});
  Blit(source, target, {.material = &Material::Shared(shader), .properties = &_values});
}

}  // namespace miravo
