#pragma once

#include <string>

#include "platform/render/materials/PropertyBlock.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class Camera;
class Canvas;
class GraphicMaterialProxy;
class GraphicRaycaster;
class RectTransform;

/// Feeds a UI material where a target of the scene is seen in its own rectangle and the
/// rectangle's shape, every frame: the offset property gets (u, v), each from 0 at the rectangle's
/// lower left to 1 at its upper right and held within, and the aspect property width / height.
class DodgeFreezeShaderUIController : public Component {
 public:
  /// The target's place in the rectangle, as last given to the material.
  Vec2 Offset() const { return _offset; }

  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;
  void OnUpdate() override;

 private:
  Ref<Camera> EventCamera() const;

  Ref<GraphicMaterialProxy> _overrides;
  Ref<Transform> _target;
  std::string _offsetPropertyName = "_DodgeOffset";
  std::string _aspectRatioPropertyName = "_AspectRatio";

  PropertyId _offsetPropertyId;
  PropertyId _aspectRatioPropertyId;
  Ref<GraphicRaycaster> _raycaster;
  Ref<Canvas> _canvas;
  Vec2 _offset{0};
};

}  // namespace miravo
