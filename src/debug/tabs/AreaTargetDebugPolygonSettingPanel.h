#pragma once

#include <array>

#include "ar/area/IAreaTarget.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class Button;
class Graphic;
class InputField;
class Text;

/// Edits where one piece of the venue's debug polygon sits: three position fields and three
/// rotation fields, each applied once all three of its row read as numbers, a colour swatch and the
/// name of the piece, and a reset to where the piece was when the polygon was made.
class AreaTargetDebugPolygonSettingPanel : public Component {
 public:
  void Init(const Ref<Transform>& transform, const DebugSubPolygonModel& model, Color colour);
  void UpdatePosition(const Ref<Transform>& transform);
  void UpdateRotation(const Ref<Transform>& transform);
  void ResetOriginalTransform();

  void Fields(FieldList& fields) override;

 protected:
  void OnDestroy() override;

 private:
  using Row = std::array<Ref<InputField>, 3>;

  static void Write(const Row& row, Vec3 value);
  static std::optional<Vec3> Read(const Row& row);
  void Unwire();

  Ref<Graphic> _colourImage;
  Ref<Text> _nameText;
  Row _position;
  Row _rotation;
  Ref<Button> _resetButton;

  Ref<Transform> _targetObjTransform;
  DebugSubPolygonModel _debugPolygonModel;
};

}  // namespace miravo
