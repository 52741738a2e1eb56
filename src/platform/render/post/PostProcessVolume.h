#pragma once

#include "platform/render/materials/PropertyBlock.h"
#include "platform/render/pictures/RenderTexture.h"
#include "platform/render/post/VolumeProfile.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

/// Gives the picture of the camera on its object a profile's look. Without a profile it is free.
class PostProcessVolume : public Component {
 public:
  Ref<VolumeProfile> profile;
  /// From 0, the picture as it was drawn, to 1, the whole look.
  float weight = 1;

  bool HasEffect() const { return IsActiveAndEnabled() && profile && weight > 0; }
  /// Draws `picture`, with the look, over all of `target`.
  void Apply(const Texture& picture, RenderTexture& target);

  void Fields(FieldList& fields) override;

 private:
  TemporaryTexture Glow(const Texture& picture);
  void Widen(RenderTexture& glow, int levels);
  void Pass(std::string_view shader, const Texture& source, RenderTexture& target);

  PropertyBlock _values;
};

}  // namespace miravo
