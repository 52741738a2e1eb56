#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/objects/ObjectRenderer.h"
#include "platform/widgets/graphics/Graphic.h"
#include "ui/controls/PropertyOverride.h"

namespace miravo {

/// Gives the graphic on its object a material of its own: a copy of the graphic's material with
/// the overrides that code sets, and with the watched properties of the renderer beside it, whose
/// property block a clip animates. What the renderer holds wins over an override of the same
/// property.
///
/// With `AutoUpdate` the material is rebuilt every frame while the proxy runs; otherwise when an
/// override changes. A proxy that is disabled or destroyed leaves the graphic its own material.
class GraphicMaterialProxy : public Component, public IMaterialModifier {
 public:
  /// An override that was never set reads as the zero record.
  PropertyOverride operator[](PropertyId id) const;
  void SetOverride(PropertyId id, PropertyOverride value);
  bool HasPropertyOverride(PropertyId id) const { return _propertyOverrides.contains(id); }
  bool RemovePropertyOverride(PropertyId id);
  void ClearPropertyOverrides();

  bool AutoUpdate() const { return _autoUpdate; }
  void SetAutoUpdate(bool autoUpdate);
  bool PollFromRenderer() const { return _pollFromRenderer; }
  /// Turns itself off again when the object has no renderer.
  void SetPollFromRenderer(bool poll);

  Ref<Material> ModifyMaterial(Ref<Material> base) override;

  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;
  void OnEnable() override;
  /// Marks the material dirty every frame while `AutoUpdate`: a per-frame hook of the component
  /// stops with it by itself, which a separate routine would have to be told to.
  void OnLateUpdate() override;
  void OnDisable() override { MarkDirty(); }
  void OnDestroy() override;

 private:
  void UpdatePollFromRenderer();
  void MarkDirty();
  void CopyWatchedProperties(const Shader& shader);

  /// The property types of every shader that a proxy met, gathered once per shader.
  struct ShaderIndex;
  static ShaderIndex& Shaders();
  static void GatherPropertyTypes(const Ref<Shader>& shader);
  static std::optional<PropertyType> FindPropertyType(const Shader& shader, PropertyId id);

  std::map<PropertyId, PropertyOverride> _propertyOverrides;
  std::vector<std::string> _watchProperties;
  std::vector<PropertyId> _watchPropertyIds;
  bool _autoUpdate = true;
  bool _pollFromRenderer = true;

  Ref<ObjectRenderer> _renderer;
  Ref<Graphic> _graphic;
  /// The graphic's material with the overrides: made once, refreshed in place on each rebuild.
  Ref<Material> _mat;
};

}  // namespace miravo
