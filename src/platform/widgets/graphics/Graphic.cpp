#include "platform/widgets/graphics/Graphic.h"

#include "platform/core/loop/Clock.h"
#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/canvas/CanvasSystem.h"
#include "platform/widgets/layout/Layout.h"

namespace miravo {

const Ref<Material>& Graphic::DefaultMaterial() {
  return AppWide<CanvasSystem>().DefaultMaterial();
}

void Graphic::SetColor(Color color) {
  _color = color;
  Graphic::OnFieldsChanged();
}

void Graphic::SetMaterial(Ref<Material> material) {
  _material = std::move(material);
  Graphic::OnFieldsChanged();
}

void Graphic::FadeTint(Color tint, float seconds) {
  _tint.Start(tint.ToVec4(), IsActiveAndEnabled() ? seconds : 0);
}

void Graphic::FadeOpacity(float opacity, float seconds) {
  _opacity.Start({1, 1, 1, opacity}, IsActiveAndEnabled() ? seconds : 0);
}

void Graphic::SetVerticesDirty() {
  _areVerticesDirty = true;
  if (IsActiveAndEnabled()) OnDirtyVertices.Raise();
}

void Graphic::SetMaterialDirty() {
  _isMaterialDirty = true;
  if (IsActiveAndEnabled()) OnDirtyMaterial.Raise();
}

void Graphic::SetLayoutDirty() {
  if (IsActiveAndEnabled()) MarkLayoutDirty(Owner());
}

float Graphic::PixelsPerUnit() const {
  const auto canvas = Owner().GetComponentInParent<Canvas>();
  return canvas ? canvas->ScaleFactor() : 1;
}

bool Graphic::CatchesTouchAt(Vec2 point) const {
  return _isRaycastTarget && GetRect().Contains(point);
}

void Graphic::Rebuild(float pixelsPerUnit) {
  _areVerticesDirty |= Assign(_builtPixelsPerUnit, pixelsPerUnit);
  if (std::exchange(_areVerticesDirty, false)) LogFailureOf([this] { RebuildMesh(); });
  if (std::exchange(_isMaterialDirty, false)) LogFailureOf([this] { RebuildMaterial(); });
}

void Graphic::Fields(FieldList& fields) {
  Widget::Fields(fields);
  fields("color", _color);
  fields("material", _material);
  fields("raycastTarget", _isRaycastTarget);
}

void Graphic::OnFieldsChanged() {
  if (Assign(_seenColor, _color)) SetVerticesDirty();
  if (Assign(_seenMaterial, _material)) SetMaterialDirty();
}

void Graphic::OnEnable() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::OnLateUpdate() {
  if (_tint.secondsLeft <= 0 && _opacity.secondsLeft <= 0) return;
  for (Fade* const fade : {&_tint, &_opacity}) fade->Advance(AppWide<Clock>().UnscaledDeltaTime());
}

void Graphic::OnDisable() {
  for (Fade* const fade : {&_tint, &_opacity}) fade->Start(fade->target, 0);
  MarkLayoutDirty(Owner());
}

void Graphic::Fade::Start(Vec4 to, float seconds) {
  target = to;
  secondsLeft = seconds;
  Advance(0);
}

void Graphic::Fade::Advance(float seconds) {
  now = seconds >= secondsLeft ? target : glm::mix(now, target, seconds / secondsLeft);
  secondsLeft = std::max(0.0f, secondsLeft - seconds);
}

void Graphic::RebuildMesh() {
  _revision = AppWide<CanvasSystem>().NextRevision();
  _mesh.Clear();
  _mesh.UseTexture(MainTexture());
  if (GetRect().width < 0 || GetRect().height < 0) return;
  PopulateMesh(_mesh);
  ForEachRunning<IMeshModifier>(Owner(), [this](auto& modifier) { modifier.ModifyMesh(_mesh); });
}

void Graphic::RebuildMaterial() {
  Ref<Material> material = _material;
  ForEachRunning<IMaterialModifier>(Owner(), [&](IMaterialModifier& modifier) {
    material = modifier.ModifyMaterial(material ? material : DefaultMaterial());
  });
  if (material && material == DefaultMaterial()) material = nullptr;
  if (Assign(_materialForRendering, material)) _revision = AppWide<CanvasSystem>().NextRevision();
}

}  // namespace miravo
