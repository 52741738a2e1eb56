/*
 * Shows a player's video frames on a raw image in cooperating steps. Apply sets the texture
 * rectangle and marks the material dirty; ModifyMaterial, reached when the image rebuilds its
 * material, fills an override material and remembers its main texture; OnLateUpdate hands that
 * texture to the image in the next frame. _overrideMaterial is made at the first rebuild while
 * enabled and reused until the component is disabled.
 */
#include "lensview/preview/VideoApplyToRawImage.h"

#include "platform/widgets/graphics/RawImage.h"
#include "platform/widgets/layout/AspectRatioFitter.h"

namespace miravo {
namespace {

constexpr std::string_view kVideoShader = "Video/Unlit";
constexpr std::string_view kDefaultTextureKeyword = "USING_DEFAULT_TEXTURE";
// Compared with a squared length, so it stands for a change of 0.00001.
constexpr float kTolerance = 1e-10f;

bool Changes(Vec2 from, Vec2 to) {
  const Vec2 change = to - from;
  return glm::dot(change, change) >= kTolerance;
}

bool IsPacked(Packing packing) { return packing != Packing::None; }

}  // namespace

void VideoApplyToRawImage::Fields(FieldList& fields) {
  VideoPresenter::Fields(fields);
  fields("autoHideOnEmptyTexture", autoHideOnEmptyTexture);
  fields("autoReportAspect", autoReportAspect);
  fields("scale", _scale);
  fields("offset", _offset);
  fields("rawImage", rawImage);
  fields("aspectRatioFitter", aspectRatioFitter);
}

void VideoApplyToRawImage::SetScale(Vec2 scale) {
  if (!Changes(_scale, scale)) return;
  _scale = scale;
  MarkDirty();
  MarkMaterialDirty();
}

void VideoApplyToRawImage::SetOffset(Vec2 offset) {
  if (!Changes(_offset, offset)) return;
  _offset = offset;
  MarkDirty();
  MarkMaterialDirty();
}

void VideoApplyToRawImage::MarkMaterialDirty() {
  if (rawImage) rawImage->SetMaterialDirty();
}

void VideoApplyToRawImage::OnEnable() {
  if (!rawImage) rawImage = Owner().GetComponent<RawImage>();
  VideoPresenter::OnEnable();
  MarkMaterialDirty();
}

// Dropping the override makes the next enabling build a fresh one; marking the image dirty makes
// it rebuild its material without this component's.
void VideoApplyToRawImage::OnDisable() {
  _overrideMaterial = nullptr;
  VideoPresenter::OnDisable();
  MarkMaterialDirty();
}

void VideoApplyToRawImage::Apply() {
  if (!rawImage) return;
  Vec2 offset = _offset;
  Vec2 scale = _scale;
  if (const Ref<Texture> frame = Frame()) {
    if (autoHideOnEmptyTexture) rawImage->SetEnabled(true);
    // Flips by starting at the far edge and running backwards: offset 0 and scale 1 become 1 and
    // -1, so the vertical coordinate goes from 1 down to 0.
    if (player->RequiresVerticalFlip()) {
      offset.y += 1;
      scale.y = -scale.y;
    }
    if (autoReportAspect) ReportAspect(*frame);
  }
  rawImage->SetUvRect({offset.x, offset.y, scale.x, scale.y});
  MarkMaterialDirty();
}

// Takes the size from the player, not the frame, and halves the packed side, since the other half
// holds the second eye or the alpha: 3840 by 1080 packed left and right gives 1920 by 1080, about
// 1.78. Without a fitter it turns autoReportAspect off, so the search is not repeated for each
// frame.
void VideoApplyToRawImage::ReportAspect(const Texture& /*frame*/) {
  if (!aspectRatioFitter) aspectRatioFitter = Owner().GetComponent<AspectRatioFitter>();
  if (!aspectRatioFitter) {
    autoReportAspect = false;
    return;
  }
  int width = player->Info().width;
  int height = player->Info().height;
  const Packing alpha = player->Hints().alphaPacking;
  const Packing stereo = StereoPacking();
  if (stereo == Packing::LeftRight || alpha == Packing::LeftRight) width /= 2;
  if (stereo == Packing::TopBottom || alpha == Packing::TopBottom) height /= 2;
  if (width > 0 && height > 0) {
    aspectRatioFitter->SetAspectRatio(static_cast<float>(width) / static_cast<float>(height));
  }
}

VideoShaderType VideoApplyToRawImage::ShaderType() const {
  if (!player || !player->IsMediaOpen()) return VideoShaderType::Unknown;
  if (IsPacked(player->Hints().alphaPacking)) return VideoShaderType::AlphaPacking;
  // The player here decodes into one texture a frame and has no linear-colour mode of its own, so
  // neither of those asks for alpha packing.
  const bool isTransparent = player->Info().isTransparent;
  // Transparency wins over stereo: a video with both gets the alpha type.
  if (IsPacked(StereoPacking()) || isTransparent) {
    return isTransparent ? VideoShaderType::AlphaPacking : VideoShaderType::StereoPacking;
  }
  return VideoShaderType::Unknown;
}

// The AndroidOES bit is cleared so that a type carrying it still matches. If the video shader
// cannot be found, the default material's shader is used.
Ref<Shader> VideoApplyToRawImage::RequiredShader() const {
  const auto type =
      static_cast<int32_t>(ShaderType()) & ~static_cast<int32_t>(VideoShaderType::AndroidOES);
  const bool isPacked = type == static_cast<int32_t>(VideoShaderType::AlphaPacking) ||
                        type == static_cast<int32_t>(VideoShaderType::StereoPacking);
  const Ref<Shader> packed = isPacked ? Shader::Find(kVideoShader) : nullptr;
  return packed ? packed : Graphic::DefaultMaterial()->GetShader();
}

Ref<Material> VideoApplyToRawImage::ModifyMaterial(Ref<Material> base) {
  if (!IsActiveAndEnabled()) return base;
  Ref<Shader> shader = base->GetShader();
  // A base material with a shader of its own keeps it; only a missing or default one is replaced.
  if (!shader || shader == Graphic::DefaultMaterial()->GetShader()) shader = RequiredShader();
  if (!_overrideMaterial) {
    _overrideMaterial = Make<Material>(shader);
  } else if (_overrideMaterial->GetShader() != shader) {
    _overrideMaterial->SetShader(shader);
  }
  for (const ShaderProperty& property : shader->Properties()) {
    if (const PropertyValue* value = base->FindValue(property.id)) {
      _overrideMaterial->Set(property.id, *value);
    }
  }
  // Runs after the copy, so that the base material's values do not overwrite what is set up for
  // the video.
  SetUpMaterial(*_overrideMaterial);

  const Ref<Texture> shown = _overrideMaterial->MainTexture();
  _overrideMaterial->SetKeyword(kDefaultTextureKeyword, shown == defaultTexture);
  // The raw image draws its own texture; it takes the material's in the next frame, since a
  // change now would rebuild it again while it is being rebuilt.
  _pendingTexture = shown;
  _hasPendingTexture = true;
  return _overrideMaterial;
}

void VideoApplyToRawImage::OnLateUpdate() {
  // Last frame's material goes first: a frame that has arrived since must not be hidden by it.
  if (std::exchange(_hasPendingTexture, false) && rawImage) {
    if (rawImage->GetTexture() != _pendingTexture) rawImage->SetTexture(_pendingTexture);
    if (autoHideOnEmptyTexture) rawImage->SetEnabled(_pendingTexture != defaultTexture);
  }
  VideoPresenter::OnLateUpdate();
}

}  // namespace miravo
