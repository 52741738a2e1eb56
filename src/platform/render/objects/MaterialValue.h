#pragma once

#include <string>

#include "platform/render/objects/ObjectRenderer.h"

namespace miravo {

/// Makes one shader property a field that templates and animators can write. While it is enabled it
/// keeps the value in the property block of the renderer on its object.
template <class T>
class MaterialValue : public Component {
 public:
  void Fields(FieldList& fields) override {
    Component::Fields(fields);
    fields("property", _property);
    fields("value", _value);
  }

  void OnFieldsChanged() override {
    const auto renderer = Owner().template GetComponent<ObjectRenderer>();
    if (!renderer || !IsActiveAndEnabled()) return;
    if constexpr (std::same_as<T, Color>) {
      renderer->properties.SetColor(_property, _value);
    } else {
      renderer->properties.Set(_property, _value);
    }
  }

 protected:
  void OnEnable() override { OnFieldsChanged(); }

  void OnDisable() override {
    const auto renderer = Owner().template GetComponent<ObjectRenderer>();
    if (renderer) renderer->properties.Remove(_property);
  }

 private:
  std::string _property;
  T _value{};
};

class MaterialFloat : public MaterialValue<float> {};
class MaterialVector : public MaterialValue<Vec4> {};
class MaterialColor : public MaterialValue<Color> {};

}  // namespace miravo
