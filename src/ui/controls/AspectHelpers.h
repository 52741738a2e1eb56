#pragma once

#include "platform/widgets/graphics/Graphic.h"
#include "platform/widgets/graphics/RawImage.h"
#include "platform/widgets/layout/AspectRatioFitter.h"

namespace miravo {

/// Scales the children that are not widgets, such as a 3D model on a picture, by the size of its
/// graphic's texture over its own size.
class NonUIChildScaler : public Widget {
 protected:
  void OnRectChanged() override;
};

/// Feeds the aspect-ratio fitter on its object with the ratio of its raw image's texture, and
/// switches the fitter off while there is no texture. Without both it logs an error and removes
/// itself.
class ResizableRawImage : public Component {
 protected:
  void OnStart() override;
  void OnDestroy() override;

  virtual void OnDirtyVertices();
  virtual void ProcessSize(Vec2 size);
  virtual void ProcessAspect(float ratio);

 private:
  Ref<RawImage> _rawImage;
  Ref<AspectRatioFitter> _aspectRatioFitter;
  float _lastRatio = 0;
};

/// How far a rectangle is turned about its centre.
enum class RotationAngle { None = 0, Clockwise90 = 1, AntiClockwise90 = -1, UpsideDown = 2 };

/// An aspect-ratio fitter whose rectangle is also turned, for pictures that a camera delivers on
/// their side. A turned rectangle swaps the axis that controls the other, and fitting to the parent
/// compares the parent turned the same way.
///
/// Fitting in the parent covers it, and enveloping it lies within it: the reverse of what the names
/// say, and what the camera views' templates are laid out for.
class RotatedAspectRatioFitter : public Widget {
 public:
  AspectMode GetAspectMode() const { return _aspectMode; }
  void SetAspectMode(AspectMode mode);
  RotationAngle GetRotation() const { return _rotationAngle; }
  void SetRotation(RotationAngle rotation);
  float GetAspectRatio() const { return _aspectRatio; }
  void SetAspectRatio(float ratio);
  /// Takes the ratio from the texture of the graphic on the object.
  bool LinkRawImage() const { return _linkGraphic; }
  void SetLinkRawImage(bool isLinked);

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override { UpdateRect(); }

 protected:
  void OnEnable() override;
  /// Leaves the rectangle as it is, and has the layouts around it run again.
  void OnDisable() override;
  void OnStart() override;
  void OnParentChanged() override { UpdateRect(); }
  void OnRectChanged() override { UpdateRect(); }

 private:
  bool IsValidOnObject() const;
  void UpdateGraphicLink();
  void UpdateRect();

  /// The turns about z that `RotationAngle` names.
  static const Quat kClockwise90;
  static const Quat kAntiClockwise90;
  static const Quat kUpsideDown;

  AspectMode _aspectMode = AspectMode::None;
  RotationAngle _rotationAngle = RotationAngle::None;
  float _aspectRatio = 1;
  bool _linkGraphic = false;
  Ref<Graphic> _graphic;
  bool _isUpdating = false;
  // The parent is taken at each update rather than kept, so that a reparenting between updates
  // cannot leave a stale one.
};

/// Sizes its rectangle to its parent's turned by 90 degrees, centred, so that once turned it fills
/// the parent.
class RotatedNodeFillParent : public Widget {
 protected:
  void OnEnable() override { Fill(); }
  void OnRectChanged() override { Fill(); }

 private:
  void Fill();
};

}  // namespace miravo
