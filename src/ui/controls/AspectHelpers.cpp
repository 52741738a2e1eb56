/*
 * Keeps rectangles and child objects in proportion to a texture, a ratio or a parent.
 * `ResizableRawImage` listens to its image and hands the texture's ratio to an `AspectRatioFitter`
 * beside it. `RotatedAspectRatioFitter` sets rotation, size and position itself, and its setters,
 * its enabling and its linked graphic all lead to `UpdateRect`. The other two classes scale
 * children that have no `RectTransform`, and give a node its parent's size with the sides swapped.
 */
#include "ui/controls/AspectHelpers.h"

#include "platform/core/base/Log.h"
#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/layout/Layout.h"

namespace miravo {

void NonUIChildScaler::OnRectChanged() {
  const Graphic* const graphic = FindRunning<Graphic>(Owner());
  const Ref<Texture> texture = graphic ? graphic->MainTexture() : nullptr;
  // Without a graphic or a texture the size counts as 1 by 1, so the scale becomes 1 / `size`.
  const Vec2 textureSize = texture ? Vec2(texture->Size()) : Vec2(1);
  const Vec2 size = GetRectTransform().SizeDelta();
  for (const auto& child : Owner().Children()) {
    if (!child->GetComponent<RectTransform>()) {
      // A texture of 512 by 256 over a size delta of 256 by 256 gives the scale (2, 1, 1).
      child->GetTransform().SetLocalScale(Vec3(textureSize / size, 1));
    }
  }
}

void ResizableRawImage::OnStart() {
  _rawImage = Owner().GetComponent<RawImage>();
  _aspectRatioFitter = Owner().GetComponent<AspectRatioFitter>();
  if (!_rawImage || !_aspectRatioFitter) {
    Log::Error("Failed to get RawImage or AspectRatioFitter component");
    // Cleared so that `OnDestroy` does not remove a listener that was never added.
    _rawImage = nullptr;
    return Destroy();
  }
  _rawImage->OnDirtyVertices.Add(this, &ResizableRawImage::OnDirtyVertices);
  // The event tells only of later changes, so the texture already set is applied here.
  OnDirtyVertices();
}

void ResizableRawImage::OnDestroy() {
  if (_rawImage) _rawImage->OnDirtyVertices.Remove(this, &ResizableRawImage::OnDirtyVertices);
}

void ResizableRawImage::OnDirtyVertices() {
  if (const auto& texture = _rawImage->GetTexture()) {
    ProcessSize(Vec2(texture->Size()));
  } else {
    // Ratio 0 stands for "no texture" and switches the fitter off.
    ProcessAspect(0);
  }
}

void ResizableRawImage::ProcessSize(Vec2 size) { ProcessAspect(size.x / size.y); }

void ResizableRawImage::ProcessAspect(float ratio) {
  // The image can report dirty vertices without a new texture size; an unchanged ratio leaves the
  // fitter alone.
  if (ratio == _lastRatio) return;
  _lastRatio = ratio;
  _aspectRatioFitter->SetEnabled(ratio > 0);
  _aspectRatioFitter->SetAspectRatio(ratio);
}

void RotatedAspectRatioFitter::SetAspectMode(AspectMode mode) {
  if (Assign(_aspectMode, mode)) UpdateRect();
}

void RotatedAspectRatioFitter::SetRotation(RotationAngle rotation) {
  if (Assign(_rotationAngle, rotation)) UpdateRect();
}

// While a graphic is linked, `UpdateRect` replaces this value with the ratio of its texture.
void RotatedAspectRatioFitter::SetAspectRatio(float ratio) {
  if (Assign(_aspectRatio, ratio)) UpdateRect();
}

void RotatedAspectRatioFitter::SetLinkRawImage(bool isLinked) {
  // Only connects or disconnects the graphic; the rectangle follows at the next `UpdateRect`.
  _linkGraphic = isLinked;
  UpdateGraphicLink();
}

void RotatedAspectRatioFitter::OnEnable() {
  UpdateGraphicLink();
  UpdateRect();
}

// The rectangle keeps its last size. The link to the graphic stays too, but `UpdateRect` returns
// early while the component is off.
void RotatedAspectRatioFitter::OnDisable() { MarkLayoutDirty(Owner()); }

void RotatedAspectRatioFitter::OnStart() {
  const bool needsParent =
      _aspectMode == AspectMode::FitInParent || _aspectMode == AspectMode::EnvelopeParent;
  // The two parent modes take their size from the parent, so without one the component turns
  // itself off.
  if (!IsValidOnObject() || (needsParent && !GetRectTransform().Above())) SetEnabled(false);
}

// True without a canvas, on a nested canvas and on a root canvas in world space. On any other root
// canvas `UpdateRect` does nothing.
bool RotatedAspectRatioFitter::IsValidOnObject() const {
  const auto canvas = Owner().GetComponent<Canvas>();
  return !canvas || !canvas->IsRoot() || canvas->renderMode == RenderMode::World;
}

// Acts only when the flag and `_graphic` disagree, so repeated calls never add the listener twice.
// If the object has no `Graphic`, the next call looks again.
void RotatedAspectRatioFitter::UpdateGraphicLink() {
  if (!_linkGraphic && _graphic) {
    _graphic->OnDirtyMaterial.Remove(this, &RotatedAspectRatioFitter::UpdateRect);
    _graphic = nullptr;
  } else if (_linkGraphic && !_graphic) {
    _graphic = Owner().GetComponent<Graphic>();
    if (_graphic) _graphic->OnDirtyMaterial.Add(this, &RotatedAspectRatioFitter::UpdateRect);
  }
}

const Quat RotatedAspectRatioFitter::kClockwise90 = FromEuler({0, 0, -90});
const Quat RotatedAspectRatioFitter::kAntiClockwise90 = FromEuler({0, 0, 90});
const Quat RotatedAspectRatioFitter::kUpsideDown = FromEuler({0, 0, 180});

void RotatedAspectRatioFitter::UpdateRect() {
  if (!IsActiveAndEnabled() || !IsValidOnObject() || _isUpdating) return;
  // Setting the size tells this very component of a change of its rectangle.
  _isUpdating = true;
  // Clears the flag on every way out, exceptions included; left set, it would block all later
  // updates.
  const Finally done([this] { _isUpdating = false; });

  if (_linkGraphic && _graphic) {
    const Ref<Texture> texture = _graphic->MainTexture();
    _aspectRatio = texture ? static_cast<float>(texture->Size().x) / texture->Size().y : 1;
  }
  const Quat rotation = _rotationAngle == RotationAngle::Clockwise90       ? kClockwise90
                        : _rotationAngle == RotationAngle::AntiClockwise90 ? kAntiClockwise90
                        : _rotationAngle == RotationAngle::UpsideDown      ? kUpsideDown
                                                                           : Quat(1, 0, 0, 0);
  GetTransform().SetLocalRotation(rotation);
  // A half turn keeps width and height on their axes, so it does not count as turned.
  const bool isTurned = _rotationAngle == RotationAngle::Clockwise90 ||
                        _rotationAngle == RotationAngle::AntiClockwise90;
  RectTransform& rect = GetRectTransform();
  const Vec2 size = rect.Size();

  switch (_aspectMode) {
    case AspectMode::WidthControlsHeight:
    case AspectMode::HeightControlsWidth:
      // A quarter turn swaps which side is computed, as the node's own height then lies across the
      // screen. With `WidthControlsHeight`, ratio 2 and a height of 100, the node's width becomes
      // 200: on screen it is 100 wide and 200 high.
      if ((_aspectMode == AspectMode::HeightControlsWidth) != isTurned) {
        rect.SetSize(kHorizontal, size.y * _aspectRatio);
      } else {
        rect.SetSize(kVertical, size.x / _aspectRatio);
      }
      break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      const RectTransform* const parent = rect.Above();
      // The parent can be gone by now, although `OnStart` checked for one; the size then stays as
      // it is.
      if (!parent) break;
      const Rect outer = parent->GetRect();
      rect.SetAnchors(Vec2(0), Vec2(1));
      // The parent's extents along the node's own axes: for a quarter turn in a parent of 200 by
      // 100, `c` is 100 and `d` is 200.
      const float c = isTurned ? outer.height : outer.width;
      const float d = isTurned ? outer.width : outer.height;
      const bool isWider = c / d < _aspectRatio;
      const Vec2 target = isWider != (_aspectMode == AspectMode::FitInParent)
                              ? Vec2(c, c / _aspectRatio)
                              : Vec2(_aspectRatio * d, d);
      // With the anchors at the parent's corners, the size delta is added to the parent's size: a
      // target of 100 by 100 in a parent of 200 by 100 needs (-100, 0).
      rect.SetSizeDelta(target - outer.Size());
      const float e = rect.Pivot().x - 0.5f;
      const float f = rect.Pivot().y - 0.5f;
      const float g = outer.height / outer.width;
      Vec2 turned(e, f);
      switch (_rotationAngle) {
        case RotationAngle::Clockwise90:
          turned = {f * g, -e / g};
          break;
        case RotationAngle::AntiClockwise90:
          turned = {-f * g, e / g};
          break;
        case RotationAngle::UpsideDown:
          turned = {-e, -f};
          break;
        case RotationAngle::None:
          break;
      }
      // With a centred pivot `e`, `f` and `turned` are all 0, and the result is the centre of the
      // parent's rectangle: x -100 and width 200 give 0.
      rect.SetAnchoredPosition({outer.x + outer.width * (turned.x - e + 0.5f),
                                outer.y + outer.height * (turned.y - f + 0.5f)});
      break;
    }
    case AspectMode::None:
      break;
  }
}

void RotatedAspectRatioFitter::Fields(FieldList& fields) {
  // The base class lists its own fields first. The quoted names, not the member names, identify
  // the values.
  Widget::Fields(fields);
  fields("aspectMode", _aspectMode);
  fields("rotationAngle", _rotationAngle);
  fields("aspectRatio", _aspectRatio);
  fields("linkGraphic", _linkGraphic);
}

void RotatedNodeFillParent::Fill() {
  const RectTransform* const parent = GetRectTransform().Above();
  // The height is a divisor in the next step, so a parent without one is left alone.
  if (!parent || parent->Size().y <= 0) return;
  const float a = parent->Size().x / parent->Size().y;
  const float b = 0.5f / a;
  RectTransform& rect = GetRectTransform();
  // Gives the node the parent's height as its width and the parent's width as its height, so that
  // it covers the parent after a quarter turn, which is not made here. For 200 by 100, `a` is 2
  // and `b` 0.25: the anchors run from 0.25 to 0.75 across (100) and from -0.5 to 1.5 upwards
  // (200).
  rect.SetAnchors({0.5f - b, 0.5f - a / 2}, {0.5f + b, 0.5f + a / 2});
  rect.SetAnchoredPosition({});
  // Zero offsets put the edges exactly on the anchors, whatever size the node had before.
  rect.SetOffsets({}, {});
}

}  // namespace miravo
