/*
 * Connects the debug menu to the area target of the current scene. Each time the page is shown it
 * looks the target up again, hides or shows the toggle accordingly, and has SetUpEditors wait for
 * the polygon before making one setting panel per piece. The toggle and the P key both end in the
 * target's own ToggleDebugPolygon. The target holds the true on or off state, and the toggle is
 * made to follow it without raising its event.
 */
#include "debug/tabs/SelvikStoryBookDebugContent.h"

#include "ar/area/AreaTargetTrackingService.h"
#include "debug/tabs/AreaTargetDebugPolygonSettingPanel.h"
#include "platform/core/loop/Waits.h"
#include "platform/render/materials/Material.h"
#include "platform/render/objects/ObjectRenderer.h"
#include "platform/scene/templates/Template.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/input/Input.h"
#include "shell/composition/DiContainerSpawners.h"
#include "shell/composition/IDiContainerResolver.h"

namespace miravo {
namespace {

/// How long the editors wait for a polygon that another call is still making.
constexpr int kPolygonFrames = 120;

/// The colour that the piece's renderer draws its material in, opaque for a swatch; white without
/// a renderer.
Color ColourOf(const Transform& piece) {
  // Inactive children are searched too, so a piece that is hidden still yields its colour.
  const auto renderer = piece.Owner().GetComponentInChildren<ObjectRenderer>(Inactive::Included);
  if (!renderer) return {};
  const Color material = renderer->material && renderer->material->HasVector(kMainColor)
                             ? renderer->material->GetColor(kMainColor)
                             : Color();
  const Color tint = renderer->color;
  // Multiplied channel by channel: a material of (1, 0.5, 0) under a tint of (0.5, 0.5, 1) gives
  // (0.5, 0.25, 0).
  return {material.r * tint.r, material.g * tint.g, material.b * tint.b, 1};
}

}  // namespace

void SelvikStoryBookDebugContent::Inject(const Injector& inject) {
  StoryBookDebugContent::Inject(inject);
  inject(_resolver, _spawner);
}

void SelvikStoryBookDebugContent::OnWake() {
  if (_debugPolygonToggle) {
    _debugPolygonToggle->OnValueChanged.Add(this, [this](bool isOn) { ToggleDebugPolygon(isOn); });
  }
}

void SelvikStoryBookDebugContent::OnDestroy() {
  if (_debugPolygonToggle) _debugPolygonToggle->OnValueChanged.RemoveAll(this);
}

void SelvikStoryBookDebugContent::OnEnable() {
  // Looked up on every showing, because the page may outlast the scene whose target it found
  // before.
  _currentAreaTarget = FindAreaTarget();
  if (_debugPolygonToggle) {
    _debugPolygonToggle->Owner().SetActive(static_cast<bool>(_currentAreaTarget));
  }
  if (_currentAreaTarget) SetUpEditors(_currentAreaTarget).Forget();
}

Ref<IDebuggableAreaTarget> SelvikStoryBookDebugContent::FindAreaTarget() const {
  // The menu lives above the scenes, so the area target is asked for through the scene's context.
  const auto sceneContext = FindSceneContext();
  if (!sceneContext) return nullptr;
  // A scene without the tracking service, or a service without a current target, leads to a null
  // result, which the callers take as "no polygon here".
  const auto tracking =
      _resolver->TryResolve<AreaTargetTrackingService>(*sceneContext, ContainerSource::Scene);
  const auto target = tracking ? tracking->GetCurrentAreaTarget() : nullptr;
  return target.As<IDebuggableAreaTarget>();
}

Task<> SelvikStoryBookDebugContent::SetUpEditors(Ref<IDebuggableAreaTarget> target) {
  co_await target->PrepareDebugPolygon();
  // A preparation that a toggle started first may still be under way.
  for (int frame = 0; frame < kPolygonFrames && target->SettingAvailableList().empty(); ++frame) {
    co_await NextFrame();
  }
  if (_debugPolygonToggle) _debugPolygonToggle->SetIsOnWithoutNotify(target->IsDebugPolygonOn());
  // Editors from an earlier showing are kept; without this check each showing would add another
  // set.
  if (!_debugPolygonSettingPanels.empty() || !_settingPanelTemplate) co_return;
  const auto& pieces = target->SettingAvailableList();
  const auto& models = target->DebugSubPolygonModels();
  // Pieces and models are paired by index, and the shorter list sets the end: four pieces with
  // three models give three editors.
  for (size_t index = 0; index < pieces.size() && index < models.size(); ++index) {
    const Ref<SceneObject> object =
        Instantiate(_settingPanelTemplate->Owner(), _settingPanelParent);
    object->SetName(pieces[index]->Owner().Name());
    object->SetActive(true);
    const auto panel = object->GetComponent<AreaTargetDebugPolygonSettingPanel>();
    panel->Init(pieces[index], models[index], ColourOf(*pieces[index]));
    _debugPolygonSettingPanels.push_back(panel);
  }
}

void SelvikStoryBookDebugContent::OnUpdate() {
  if (AppWide<Input>().KeyWentDown(Key::P)) ToggleDebugPolygon();
}

// Flips the target first and then copies its state to the toggle, so the two agree whatever the
// target made of the call.
void SelvikStoryBookDebugContent::ToggleDebugPolygon() {
  if (!_currentAreaTarget) return;
  _currentAreaTarget->ToggleDebugPolygon();
  if (_debugPolygonToggle) {
    _debugPolygonToggle->SetIsOnWithoutNotify(_currentAreaTarget->IsDebugPolygonOn());
  }
}

void SelvikStoryBookDebugContent::ToggleDebugPolygon(bool isOn) {
  // The target can only flip, so the wanted state is compared first. With the polygon already on,
  // a call with true would otherwise switch it off.
  if (!_currentAreaTarget || isOn == _currentAreaTarget->IsDebugPolygonOn()) return;
  _currentAreaTarget->ToggleDebugPolygon();
}

void SelvikStoryBookDebugContent::Fields(FieldList& fields) {
  StoryBookDebugContent::Fields(fields);
  fields("debugPolygonToggle", _debugPolygonToggle);
  fields("settingPanelTemplate", _settingPanelTemplate);
  fields("settingPanelParent", _settingPanelParent);
}

}  // namespace miravo
