#pragma once

#include <cstdint>

#include "platform/media/video/VideoPresenter.h"
#include "platform/widgets/graphics/Graphic.h"

namespace miravo {

class AspectRatioFitter;
class RawImage;

/// The shader that a video needs on a widget. `AndroidOES` is a flag for a player that decodes
/// into an external texture; the player here decodes into plain textures and never sets it.
enum class VideoShaderType : int32_t {
  Unknown = 0,
  AlphaPacking = 1,
  StereoPacking = 2,
  AndroidOES = 4,
  AlphaPackingOES = 5,
  StereoPackingOES = 6,
};

/// Shows a video player's frames on the raw image of its object: a video that packs transparency
/// or two views into one frame gets the video shader, which unpacks it, and the aspect-ratio fitter
/// of the object hears the shape of the picture. While the player has no frame the raw image
/// shows the default texture, or is hidden.
class VideoApplyToRawImage : public VideoPresenter, public IMaterialModifier {
 public:
  bool autoHideOnEmptyTexture = true;
  /// Turns itself off for good when the object has no fitter.
  bool autoReportAspect = true;
  /// The one on the own object unless the template names another.
  Ref<RawImage> rawImage;
  Ref<AspectRatioFitter> aspectRatioFitter;

  /// The part of the frame that is shown, as a rectangle of texture coordinates. A change too
  /// small to see is ignored.
  Vec2 Scale() const { return _scale; }
  void SetScale(Vec2 scale);
  Vec2 Offset() const { return _offset; }
  void SetOffset(Vec2 offset);

  /// From the player's packing hints and frames.
  VideoShaderType ShaderType() const;

  Ref<Material> ModifyMaterial(Ref<Material> base) override;

  void Fields(FieldList& fields) override;

 protected:
  void Apply() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  /// The video shader for a packed video, else the default one of widgets.
  Ref<Shader> RequiredShader() const;
  void ReportAspect(const Texture& frame);
  void MarkMaterialDirty();

  Vec2 _scale{1, 1};
  Vec2 _offset{0, 0};
  Ref<Material> _overrideMaterial;
  /// What the material shows, for the raw image in the next frame.
  Ref<Texture> _pendingTexture;
  bool _hasPendingTexture = false;
};

}  // namespace miravo
