/*
 * Works out which parts of a packed frame hold the colour and the alpha, and passes both to a
 * material as corner coordinates. `OnLateUpdate` calls `Apply` when the component is dirty or
 * `Frame` returns another texture than the one last applied.
 */
#include "platform/media/video/VideoPresenter.h"

namespace miravo {
namespace {

/// The first and the second picture of a packed area; without packing, both are all of it.
std::pair<Rect, Rect> Unpack(Rect area, Packing packing) {
  const auto [x, y, width, height] = area;
  switch (packing) {
    case Packing::TopBottom:
      return {{x, y + height / 2, width, height / 2}, {x, y, width, height / 2}};
    case Packing::LeftRight:
      return {{x, y, width / 2, height}, {x + width / 2, y, width / 2, height}};
    default:
      return {area, area};
  }
}

}  // namespace

Packing VideoPresenter::StereoPacking() const {
  return overrideStereoPacking.value_or(player ? player->Hints().stereoPacking : Packing::None);
}

void VideoPresenter::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("player", player);
  fields("defaultTexture", defaultTexture);
  fields("overrideStereoPacking", overrideStereoPacking);
}

void VideoPresenter::SetUpMaterial(Material& material) const {
  const Ref<Texture> frame = Frame();
  const Packing alphaPacking = frame ? player->Hints().alphaPacking : Packing::None;
  // Alpha is unpacked first, then the eyes within each part. With alpha left-right and stereo
  // top-bottom, the colour is {0, 0, 0.5, 1}, and its first eye gives the corners (0, 0.5, 0.5,
  // 1). A default texture counts as unpacked.
  const auto leftEyeOf = [&](Rect area) {
    const Rect eye = Unpack(area, frame ? StereoPacking() : Packing::None).first;
    return Vec4(eye.Min(), eye.Max());
  };
  const auto [color, alpha] = Unpack({0, 0, 1, 1}, alphaPacking);

  material.SetMainTexture(frame ? frame : defaultTexture);
  material.SetVector("_ColorArea", leftEyeOf(color));
  material.SetVector("_AlphaArea", leftEyeOf(alpha));
  material.SetKeyword("ALPHA_PACKED", alphaPacking != Packing::None);
}

void VideoPresenter::OnLateUpdate() {
  // The flag is cleared before `Apply`, so marking the component dirty from within it brings
  // another call.
  if (!std::exchange(_isDirty, false) && Frame() == _appliedFrame) return;
  _appliedFrame = Frame();
  Apply();
}

}  // namespace miravo
