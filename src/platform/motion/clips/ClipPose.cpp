/*
 * Collects what clips want and writes it in one go. Clips that animate the same field or activity
 * share one property, where a later whole value replaces an earlier one and single parts add up.
 * `Apply` then visits the properties in the order in which they were first asked for.
 */
#include "platform/motion/clips/ClipPose.h"

namespace miravo {

ClipPose::Property::Property(Component& component, const Field& field)
    : _component(component), _field(field), _numbers(AnimatedField::Of(field)) {
  // A rotation's angles are read from the field only here. After that `Value` gives the last ones
  // wanted.
  if (_numbers) _wanted = _numbers->Get();
}

Vec4 ClipPose::Property::Value() const {
  if (_isWanted) return _wanted;
  if (_object) return Vec4(_object->IsActiveSelf());
  // Angles that are read back from a rotation may be other ones than were written.
  return _component && _numbers && !_numbers->IsRotation() ? _numbers->Get() : _wanted;
}

void ClipPose::Property::Want(Vec4 numbers, std::optional<int> part) {
  if (part) {
    // Starting from the present value keeps the other parts, so tracks for x and y of one vector
    // both count.
    _wanted = Value();
    _wanted[*part] = numbers[*part];
  } else {
    _wanted = numbers;
  }
  _isWanted = true;
}

void ClipPose::Property::Apply() {
  const bool isWanted = std::exchange(_isWanted, false);
  const bool isOn = _wanted.x >= 0.5f;
  if (isWanted && _object && _object->IsActiveSelf() != isOn) _object->SetActive(isOn);
  if (!_component) return;

  // This compares addresses, not contents: a key that is still wanted is not written again.
  if (_wantedValue != _writtenValue) {
    _writtenValue = _wantedValue;
    _writtenValue->CopyTo(*_field);
    _component->OnFieldsChanged();
  } else if (isWanted && _field->Name() == "enabled") {
    // Goes through the component's own switch instead of writing the flag directly.
    _component->SetEnabled(isOn);
  } else if (isWanted && _numbers->Set(_wanted)) {
    _component->OnFieldsChanged();
  }
}

ClipPose::Property* ClipPose::Find(SceneObject& root, const ClipTrack& track) {
  const auto object = root.Find(track.objectPath);
  if (!object) return nullptr;
  if (!track.component) return &ActivityOf(*object);

  const auto component = track.component->FindOn(*object);
  if (!component) return nullptr;
  for (Property& known : _properties) {
    if (known._component == component && known._field->Name() == track.field) return &known;
  }
  return &_properties.emplace_back(*component, *FieldsOf(*component).Find(track.field));
}

ClipPose::Property& ClipPose::ActivityOf(SceneObject& object) {
  for (Property& known : _properties) {
    if (known._object.Get() == &object) return known;
  }
  return _properties.emplace_back(object);
}

void ClipPose::Apply() {
  for (Property& property : _properties) property.Apply();
}

}  // namespace miravo
