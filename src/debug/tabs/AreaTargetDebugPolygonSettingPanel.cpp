/*
 * Ties two rows of number fields to the local position and Euler angles of one transform. Init
 * keeps the transform and the model, fills the fields and then starts listening. From then on an
 * edit in a row reads that whole row back and moves the transform only if every axis parses. The
 * reset goes the other way, from the stored model to both transform and fields. Unwire drops the
 * handlers, before a new Init as well as at the end.
 */
#include "debug/tabs/AreaTargetDebugPolygonSettingPanel.h"

#include "platform/core/base/Strings.h"
#include "platform/scene/Transform.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/InputField.h"
#include "platform/widgets/graphics/Graphic.h"
#include "platform/widgets/text/Text.h"

namespace miravo {

void AreaTargetDebugPolygonSettingPanel::Init(const Ref<Transform>& transform,
                                              const DebugSubPolygonModel& model, Color colour) {
  // Init may run again for another piece. The old handlers captured the earlier transform, so they
  // have to go first or an edit would move both pieces.
  Unwire();
  _targetObjTransform = transform;
  _debugPolygonModel = model;
  if (_colourImage) _colourImage->SetColor(colour);
  if (_nameText) _nameText->SetText(transform->Owner().Name());
  // Filled before the handlers are added, so filling the fields cannot send values that went
  // through text back to the transform.
  Write(_position, transform->LocalPosition());
  Write(_rotation, transform->LocalEulerAngles());
  for (const auto& field : _position) {
    field->OnValueChanged.Add(this, [this, transform] { UpdatePosition(transform); });
  }
  for (const auto& field : _rotation) {
    field->OnValueChanged.Add(this, [this, transform] { UpdateRotation(transform); });
  }
  if (_resetButton) {
    _resetButton->OnClick.Add(this, &AreaTargetDebugPolygonSettingPanel::ResetOriginalTransform);
  }
}

void AreaTargetDebugPolygonSettingPanel::UpdatePosition(const Ref<Transform>& transform) {
  if (const auto position = Read(_position)) transform->SetLocalPosition(*position);
}

void AreaTargetDebugPolygonSettingPanel::UpdateRotation(const Ref<Transform>& transform) {
  if (const auto angles = Read(_rotation)) transform->SetLocalEulerAngles(*angles);
}

void AreaTargetDebugPolygonSettingPanel::ResetOriginalTransform() {
  if (!_targetObjTransform) return;
  // The model's values go straight to the transform, so the reset doesn't depend on the field text
  // parsing.
  _targetObjTransform->SetLocalPosition(_debugPolygonModel.LocalPosition);
  Write(_position, _debugPolygonModel.LocalPosition);
  _targetObjTransform->SetLocalEulerAngles(_debugPolygonModel.LocalEulerAngles);
  Write(_rotation, _debugPolygonModel.LocalEulerAngles);
}

void AreaTargetDebugPolygonSettingPanel::Write(const Row& row, Vec3 value) {
  for (int axis = 0; axis < 3; ++axis) row[axis]->SetText(ToText(value[axis]));
}

// All or nothing: with "1", "-" and "3" in the row the second axis fails, nothing is returned, and
// the piece stays put while the tester is still typing.
std::optional<Vec3> AreaTargetDebugPolygonSettingPanel::Read(const Row& row) {
  Vec3 value;
  for (int axis = 0; axis < 3; ++axis) {
    const auto number = ParseNumber<float>(Trim(row[axis]->GetText()));
    if (!number) return std::nullopt;
    value[axis] = *number;
  }
  return value;
}

void AreaTargetDebugPolygonSettingPanel::OnDestroy() { Unwire(); }

void AreaTargetDebugPolygonSettingPanel::Unwire() {
  for (const Row* row : {&_position, &_rotation}) {
    for (const auto& field : *row) {
      if (field) field->OnValueChanged.RemoveAll(this);
    }
  }
  if (_resetButton) _resetButton->OnClick.RemoveAll(this);
}

void AreaTargetDebugPolygonSettingPanel::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("colourImage", _colourImage);
  fields("nameText", _nameText);
  // Index 0, 1 and 2 must stay X, Y and Z, since Read and Write use the same index on the vector.
  fields("posInputFieldX", _position[0]);
  fields("posInputFieldY", _position[1]);
  fields("posInputFieldZ", _position[2]);
  fields("rotInputFieldX", _rotation[0]);
  fields("rotInputFieldY", _rotation[1]);
  fields("rotInputFieldZ", _rotation[2]);
  fields("resetButton", _resetButton);
}

}  // namespace miravo
