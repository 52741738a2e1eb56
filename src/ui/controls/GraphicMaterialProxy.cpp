/*
 * Builds the material that a graphic draws with in place of its own. The setters and the frame
 * hook build nothing themselves: they mark the graphic's material dirty, and the work is done when
 * ModifyMaterial is next called. That refreshes one private copy from the base, applies the
 * overrides, and last copies the renderer's watched values. Copying needs each property's type, so
 * an app-wide index keeps the types by shader, and it must be filled for a shader before it is
 * asked about it.
 */
#include "ui/controls/GraphicMaterialProxy.h"

#include "platform/core/loop/AppWide.h"

namespace miravo {

struct GraphicMaterialProxy::ShaderIndex {
  std::map<std::pair<const Shader*, PropertyId>, PropertyType> propertyTypes;
  /// Watched, so that a shader made where a freed one lay is gathered anew.
  std::map<const Shader*, WeakRef<Shader>> indexedShaders;
};

GraphicMaterialProxy::ShaderIndex& GraphicMaterialProxy::Shaders() {
  return AppWide<ShaderIndex>();
}

void GraphicMaterialProxy::GatherPropertyTypes(const Ref<Shader>& shader) {
  ShaderIndex& index = Shaders();
  const Shader* const key = shader.Get();
  const auto [indexed, isNew] = index.indexedShaders.try_emplace(key, shader);
  if (!isNew) {
    // The key is only an address. A weak reference that still yields it proves this is the shader
    // already gathered; otherwise the entries belong to a freed one and go first, since the new
    // shader may lack some of those properties.
    if (indexed->second.Get() == key) return;
    std::erase_if(index.propertyTypes,
                  [key](const auto& entry) { return entry.first.first == key; });
    indexed->second = shader;
  }
  for (const ShaderProperty& property : shader->Properties()) {
    index.propertyTypes.insert_or_assign({key, property.id}, property.type);
    // A texture's scale and offset is a vector beside it.
    if (property.type == PropertyType::Texture) {
      index.propertyTypes.insert_or_assign({key, property.id.ScaleAndOffset()},
                                           PropertyType::Vector);
    }
  }
}

std::optional<PropertyType> GraphicMaterialProxy::FindPropertyType(const Shader& shader,
                                                                   PropertyId id) {
  const auto& types = Shaders().propertyTypes;
  const auto found = types.find({&shader, id});
  return found == types.end() ? std::nullopt : std::optional(found->second);
}

// Hands out a copy, so changing the result leaves the stored override as it was. A change has to
// go through SetOverride, which also marks the material dirty.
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
  // Switching on marks the material at once instead of waiting for the next late update.
  if (_autoUpdate && IsActiveAndEnabled()) MarkDirty();
}

void GraphicMaterialProxy::SetPollFromRenderer(bool poll) {
  if (Assign(_pollFromRenderer, poll)) UpdatePollFromRenderer();
}

void GraphicMaterialProxy::UpdatePollFromRenderer() {
  if (!_pollFromRenderer) {
    // Dropping the renderer is what stops the polling, since ModifyMaterial copies watched values
    // only while there is one.
    _renderer = nullptr;
    return;
  }
  if (!_renderer) _renderer = Owner().GetComponent<ObjectRenderer>();
  if (!_renderer) _pollFromRenderer = false;
}

Ref<Material> GraphicMaterialProxy::ModifyMaterial(Ref<Material> base) {
  if (!IsActiveAndEnabled() || !base) return base;
  if (_mat) {
    // Starting over from the base on each rebuild clears out overrides that were removed since the
    // last one.
    _mat->CopyFrom(*base);
  } else {
    _mat = base->Copy();
  }
  for (const auto& [id, value] : _propertyOverrides) value.ApplyTo(*_mat, id);
  if (const Ref<Shader>& shader = _mat->GetShader();
      _renderer && !_watchPropertyIds.empty() && shader) {
    GatherPropertyTypes(shader);
    CopyWatchedProperties(*shader);
  }
  return _mat;
}

// The renderer's block is read where it lies, so no block of our own is kept.
void GraphicMaterialProxy::CopyWatchedProperties(const Shader& shader) {
  if (_graphic) _renderer->material = _graphic->GetMaterial();
  const PropertyBlock& block = _renderer->properties;
  for (const PropertyId id : _watchPropertyIds) {
    const auto type = FindPropertyType(shader, id);
    // A watched property that this shader does not have is skipped.
    if (!type) continue;
    switch (*type) {
      case PropertyType::Float:
      case PropertyType::Range:
        // Here and in the cases below, a property that the block does not hold keeps its value
        // from the base or the override.
        if (block.HasFloat(id)) _mat->SetFloat(id, block.GetFloat(id));
        break;
      case PropertyType::Texture:
        if (block.HasTexture(id)) _mat->SetTexture(id, block.GetTexture(id));
        break;
      case PropertyType::Int:
        if (block.HasInt(id)) _mat->SetInt(id, block.GetInt(id));
        break;
      case PropertyType::Color:
      case PropertyType::Vector:
        if (block.HasVector(id)) _mat->SetVector(id, block.GetVector(id));
        break;
    }
  }
}

void GraphicMaterialProxy::MarkDirty() {
  // Looked up again while there is none, because an override can be set before the component
  // wakes, or the graphic added after it.
  if (!_graphic) _graphic = Owner().GetComponent<Graphic>();
  if (_graphic) _graphic->SetMaterialDirty();
}

void GraphicMaterialProxy::OnWake() {
  _graphic = Owner().GetComponent<Graphic>();
  // The names become ids once, at waking, so that rebuilds need no strings.
  _watchPropertyIds.assign(_watchProperties.begin(), _watchProperties.end());
}

void GraphicMaterialProxy::OnEnable() {
  // The renderer is looked up before the mark, so that the rebuild it leads to can already read
  // from it.
  UpdatePollFromRenderer();
  MarkDirty();
}

void GraphicMaterialProxy::OnLateUpdate() {
  if (_autoUpdate) MarkDirty();
}

void GraphicMaterialProxy::OnDestroy() {
  _mat = nullptr;
  MarkDirty();
}

void GraphicMaterialProxy::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("watchProperties", _watchProperties);
  fields("autoUpdate", _autoUpdate);
  fields("pollFromRenderer", _pollFromRenderer);
}

}  // namespace miravo
