#pragma once

#include "platform/scene/templates/References.h"

namespace miravo {

/// A look for a camera's picture. The defaults change nothing.
class VolumeProfile : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".profile"};
  static Ref<VolumeProfile> Load(const AssetFile& file) {
    const auto profile = Make<VolumeProfile>();
    file.ReadFields(FieldsOf(*profile));
    return profile;
  }

  /// Bright things glow.
  struct Bloom {
    float intensity = 0;
    /// Where the glow sets in. White is 1, and additive effects go beyond it.
    float threshold = 1;
    /// From 0, a tight halo, to 1, a wide haze.
    float scatter = 0.6f;
    Color tint;
    MIRAVO_FIELDS(intensity, threshold, scatter, tint)
  } bloom;

  struct Grading {
    /// Each step up doubles the light.
    float exposure = 0;
    float contrast = 1;
    float saturation = 1;
    Color filter;
    MIRAVO_FIELDS(exposure, contrast, saturation, filter)
  } grading;

  /// The corners fade.
  struct Vignette {
    float intensity = 0;
    /// The share of the way from a corner to the centre that the fade covers.
    float reach = 0.6f;
    Color color{0, 0, 0};
    MIRAVO_FIELDS(intensity, reach, color)
  } vignette;

  MIRAVO_FIELDS(bloom, grading, vignette)
};

}  // namespace miravo
