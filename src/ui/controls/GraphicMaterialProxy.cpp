#include "ui/controls/GraphicMaterialProxy.h"

namespace miravo {
namespace {

/// The type of a property of the shader, a texture's scale and offset being a vector.
std::optional<PropertyType> TypeOf(const Shader& shader, PropertyId id) {
  if (const ShaderProperty* property = shader.FindProperty(id)) return property->type;
  for (const ShaderProperty& property : shader.Properties()) {
    if (property.type == PropertyType::Texture && property.id.ScaleAndOffset() == id) {
      return PropertyType::Vector;
    }
  }
  return std::nullopt;
}

}  // namespace

PropertyOverride GraphicMaterialProxy::operator[](PropertyId id) const {
  const auto found = _propertyOverrides.find(id);
  return found == _propertyOverrides.end() ? PropertyOverride() : found->second;
}

void GraphicMaterialProxy::SetOverride(PropertyId id, PropertyOverride value) {
  _propertyOverrides.insert_or_assign(id, std::move(value));
  MarkDirty();
}

bool GraphicMaterialProxy::RemovePropertyOverride(PropertyId id) {
  if (!_propertyOverrides.erase(id)) return false;
  MarkDirty();
  return true;
}

void GraphicMaterialProxy::ClearPropertyOverrides() {
  _propertyOverrides.clear();
  MarkDirty();
}

void GraphicMaterialProxy::SetAutoUpdate(bool autoUpdate) {
  if (!Assign(_autoUpdate, autoUpdate)) return;
  if (_autoUpdate && IsActiveAndEnabled()) MarkDirty();
}

void GraphicMaterialProxy::SetPollFromRenderer(bool poll) {
  if (Assign(_pollFromRenderer, poll)) UpdatePollFromRenderer();
}

void GraphicMaterialProxy::UpdatePollFromRenderer() {
  if (!_pollFromRenderer) {
    _renderer = nullptr;
    return;
  }
  if (!_renderer) _renderer = Owner().GetComponent<ObjectRenderer>();
  if (!_renderer) _pollFromRenderer = false;
}

Ref<Material> GraphicMaterialProxy::ModifyMaterial(Ref<Material> base) {
  if (!IsActiveAndEnabled() || !base) return base;
  if (_material) {
    _material->CopyFrom(*base);
  } else {
    _material = base->Copy();
  }
  for (const auto& [id, value] : _propertyOverrides) value.ApplyTo(*_material, id);
  if (_renderer && !_watchPropertyIds.empty()) CopyWatchedProperties();
  return _material;
}

void GraphicMaterialProxy::CopyWatchedProperties() {
  if (_graphic) _renderer->material = _graphic->GetMaterial();
  const PropertyBlock& block = _renderer->properties;
  const Shader& shader = *_material->GetShader();
  for (const PropertyId id : _watchPropertyIds) {
    const auto type = TypeOf(shader, id);
    if (!type) continue;
    switch (*type) {
      case PropertyType::Float:
      case PropertyType::Range:
        if (block.HasFloat(id)) _material->SetFloat(id, block.GetFloat(id));
        break;
      case PropertyType::Texture:
        if (block.HasTexture(id)) _material->SetTexture(id, block.GetTexture(id));
        break;
      case PropertyType::Int:
        if (block.HasInt(id)) _material->SetInt(id, block.GetInt(id));
        break;
      case PropertyType::Color:
      case PropertyType::Vector:
        if (block.HasVector(id)) _material->SetVector(id, block.GetVector(id));
        break;
    }
  }
}

void GraphicMaterialProxy::MarkDirty() {
  if (!_graphic) _graphic = Owner().GetComponent<Graphic>();
  if (_graphic) _graphic->SetMaterialDirty();
}

void GraphicMaterialProxy::OnWake() {
  _graphic = Owner().GetComponent<Graphic>();
  _watchPropertyIds.assign(_watchProperties.begin(), _watchProperties.end());
}

void GraphicMaterialProxy::OnEnable() {
  UpdatePollFromRenderer();
  MarkDirty();
}

void GraphicMaterialProxy::OnLateUpdate() {
  if (_autoUpdate) MarkDirty();
}

void GraphicMaterialProxy::OnDestroy() {
  _material = nullptr;
  MarkDirty();
}

void GraphicMaterialProxy::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("watchProperties", _watchProperties);
  fields("autoUpdate", _autoUpdate);
  fields("pollFromRenderer", _pollFromRenderer);
}

}  // namespace miravo
