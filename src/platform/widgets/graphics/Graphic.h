#pragma once

#include "platform/core/tasks/Event.h"
#include "platform/render/materials/Material.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/graphics/WidgetMesh.h"

namespace miravo {

/// A component that changes the mesh of the graphic on its object, each time that is rebuilt. It
/// marks the graphic's vertices dirty when it would now do something else.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(WidgetMesh& mesh) = 0;
};

/// Likewise for the material. `base` is never empty, and is not to be changed.
class IMaterialModifier {
 public:
  virtual ~IMaterialModifier() = default;
  virtual Ref<Material> ModifyMaterial(Ref<Material> base) = 0;
};

/// What a screen canvas moves onto whole pixels, so that the graphic is sharp.
enum class PixelSnap { Edges, Origin };

/// A widget that the canvas above it draws. Its mesh and its material are rebuilt at
/// `Stage::Layout`, after the layouts, and only when they were marked dirty.
class Graphic : public Widget {
 public:
  /// Raised by `SetVerticesDirty` and `SetMaterialDirty` while the graphic is running.
  Event<> OnDirtyVertices;
  Event<> OnDirtyMaterial;

  /// The material of graphics that name none. Its shader is "UI/Default".
  static const Ref<Material>& DefaultMaterial();

  Color GetColor() const { return _color; }
  void SetColor(Color color);
  /// The default one unless another was set.
  const Ref<Material>& GetMaterial() const { return _material ? _material : DefaultMaterial(); }
  void SetMaterial(Ref<Material> material);
  bool IsRaycastTarget() const { return _isRaycastTarget; }
  void SetRaycastTarget(bool isTarget) { _isRaycastTarget = isTarget; }
  virtual Ref<Texture> MainTexture() const { return nullptr; }

  /// Two factors of the colour that belong to controls and rebuild nothing. They fade in unscaled
  /// time, or are set at once while the graphic is not running.
  void FadeTint(Color tint, float seconds);
  void FadeOpacity(float opacity, float seconds);
  Color Tint() const { return Color::FromVec4(_tint.now * _opacity.now); }

  virtual void SetVerticesDirty();
  void SetMaterialDirty();
  void SetLayoutDirty();

  /// How many pixels one unit covers on the canvas above, when nothing between is scaled.
  float PixelsPerUnit() const;
  virtual PixelSnap Snapping() const { return PixelSnap::Edges; }
  /// Whether a point of the own space is within the outline, for a mask.
  virtual bool Covers(Vec2 point) const { return GetRect().Contains(point); }
  bool CatchesTouchAt(Vec2 point) const override;

  /// Rebuilds what is dirty, or was built for another `PixelsPerUnit`. The canvas calls this.
  void Rebuild(float pixelsPerUnit);
  /// The three are as of the last rebuild. No material means the default one.
  const WidgetMesh& GetMesh() const { return _mesh; }
  const Ref<Material>& MaterialForRendering() const { return _materialForRendering; }
  /// Changes with either, and is never the same for two graphics.
  uint64_t Revision() const { return _revision; }

  void Fields(FieldList& fields) override;
  /// An override calls this too, and marks dirty only what its own fields have changed.
  void OnFieldsChanged() override;

 protected:
  /// Fills a mesh that is empty and uses the main texture, with the colour in its vertices.
  virtual void PopulateMesh(WidgetMesh& mesh) = 0;

  // An override of any of these calls it too.
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDisable() override;
  void OnRectChanged() override { SetVerticesDirty(); }

 private:
  struct Fade {
    Vec4 now{1};
    Vec4 target{1};
    float secondsLeft = 0;

    void Start(Vec4 to, float seconds);
    void Advance(float seconds);
  };

  void RebuildMesh();
  void RebuildMaterial();

  Color _color;
  Color _seenColor;
  Ref<Material> _material;
  Ref<Material> _seenMaterial;
  bool _isRaycastTarget = true;
  Fade _tint;
  Fade _opacity;

  WidgetMesh _mesh;
  Ref<Material> _materialForRendering;
  uint64_t _revision = 0;
  float _builtPixelsPerUnit = 0;
  bool _areVerticesDirty = true;
  bool _isMaterialDirty = true;
};

}  // namespace miravo
