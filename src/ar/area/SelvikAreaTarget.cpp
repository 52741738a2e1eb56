/*
 * Decides when an effect of the venue's area target plays, and builds the debug polygon. Starting
 * is polled: OnUpdate checks each condition and calls ToggleOnEffect. Stopping is driven by
 * events: the handlers for effect state, tracking, filter, direction and view area call
 * ToggleOffEffect as soon as one condition fails. Both sides share IsPlayingEffect in the AR
 * status, which OnUpdate sets and ToggleOffEffect clears, so a handler that hides effects should
 * go through ToggleOffEffect to let the next start happen.
 */
#include "ar/area/SelvikAreaTarget.h"

#include "ar/direction/IEffectDirectionProvider.h"
#include "ar/effects/ArEffectDirector.h"
#include "ar/state/IArStatusManager.h"
#include "ar/zones/IValidViewAreaManager.h"
#include "content/tags/ISceneObjectTagService.h"
#include "lensview/signage/ISelvikSignageController.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/motion/timeline/TimelineDirector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "shell/objects/SubSceneObjectManager.h"

namespace miravo {

void SelvikAreaTarget::Inject(const Injector& inject) {
  AreaTargetBase::Inject(inject);
  inject(_directionProvider, _signageController, _validViewAreaManager);
}

void SelvikAreaTarget::Subscribe() {
  _validViewAreaManager->OnValidViewAreaChanged.Add(this,
                                                    &SelvikAreaTarget::OnValidViewAreaChanged);
}

void SelvikAreaTarget::Unsubscribe() {
  if (_validViewAreaManager) _validViewAreaManager->OnValidViewAreaChanged.RemoveAll(this);
}

// While the flag is set OnUpdate returns at its first test, so hiding the effects without clearing
// it would keep them from starting again.
void SelvikAreaTarget::ToggleOffEffect() {
  _arStatusManager->CurrentStatus()->IsPlayingEffect = false;
  HideAllEffects();
}

void SelvikAreaTarget::ToggleOnEffect() {
  const AreaEffect* const effect = EnabledEffect();
  if (!effect) return;
  ShowEffect(*effect);
  FireActivated(*effect);
}

void SelvikAreaTarget::ShowEffect(const AreaEffect& effect) {
  AreaTargetBase::ShowEffect(effect);
  // The director is null for the empty effect that PlacedEffect returns and for a placed object
  // without an ArEffectDirector, so both levels are checked.
  if (effect.Director && effect.Director->PlayableDirector()) {
    effect.Director->PlayableDirector()->Play();
  }
}

void SelvikAreaTarget::HideEffect(const AreaEffect& effect) {
  AreaTargetBase::HideEffect(effect);
  if (effect.Director && effect.Director->PlayableDirector()) {
    effect.Director->PlayableDirector()->Stop();
  }
}

// Effects go directly under the lens's position object; the tag plays no part in the choice.
Ref<SceneObject> SelvikAreaTarget::EffectParentOf(SceneObject& position,
                                                  const std::string& /*tag*/) {
  return position;
}

// Looks for an effect that is already in the area model, below the lens's position object. If the
// second of three is not found, its empty entry holds index 1 and the third keeps index 2, the one
// its toggle uses.
std::optional<AreaEffect> SelvikAreaTarget::PlacedEffect(SceneObject& position,
                                                         const AreaTargetEffectJsonModel& model) {
  const std::string tag = model.EffectRootTag.value_or("");
  const Ref<SceneObject> placed = _tagService->GetTaggedObject(tag, Ref<SceneObject>(position));
  if (!placed) {
    // Kept as an empty effect, so that the later effects keep the indices of the toggles.
    Log::Error(Format("[SelvikAreaTarget] No placed effect is tagged \"{0}\" below \"{1}\".", tag,
                      position.Path()));
    return AreaEffect{};
  }
  return AreaEffect{placed, placed->GetComponent<ArEffectDirector>()};
}

bool SelvikAreaTarget::FacesEffect() const {
  return _directionProvider->IsTrackingArEffectTarget() &&
         _directionProvider->GetEffectDirection() == SignageDirection::Forward;
}

void SelvikAreaTarget::OnUpdate() {
  const ArStatusData& status = Status();
  if (status.IsPlayingEffect || status.EffectState != ArEffectState::Visible || !FacesEffect() ||
      !_signageController->IsInitializedAndInValidZone()) {
    return;
  }
  // Set before the effect is shown, so the next update does not start it a second time and
  // whatever FireActivated runs already sees it as playing.
  _arStatusManager->CurrentStatus()->IsPlayingEffect = true;
  ToggleOnEffect();
}

// Visible while facing the effect does nothing here, because OnUpdate makes the start once the
// zone is valid too. Loading and Ready leave the effects as they are.
void SelvikAreaTarget::OnEffectStateChanged(ArEffectState state, ArEffectState /*previous*/) {
  if (state == ArEffectState::None || state == ArEffectState::Hidden) ToggleOffEffect();
  if (state == ArEffectState::Visible && !FacesEffect()) ToggleOffEffect();
}

void SelvikAreaTarget::OnTrackingStateChanged(ArTrackingState state, ArTrackingState /*previous*/) {
  if (state == ArTrackingState::Scanning || state == ArTrackingState::Paused) ToggleOffEffect();
}

// Besides hiding the old filter's effect, this clears the playing flag, without which the new
// filter's effect would not be started.
void SelvikAreaTarget::OnSelectedFilterChanged(std::string /*filterId*/, std::string /*previous*/) {
  ToggleOffEffect();
}

// Handles turning away. Turning back needs no code here, since OnUpdate sees the direction again
// and starts the effect.
void SelvikAreaTarget::OnEffectDirectionChanged(SignageDirection direction,
                                                SignageDirection /*previous*/) {
  if (Status().EffectState != ArEffectState::Visible) return;
  if (direction != SignageDirection::Forward || !_directionProvider->IsTrackingArEffectTarget()) {
    ToggleOffEffect();
  }
}

void SelvikAreaTarget::OnValidViewAreaChanged() {
  if (!_signageController->IsInitializedAndInValidZone()) ToggleOffEffect();
}

Task<> SelvikAreaTarget::PrepareDebugPolygon() {
  if (_debugPolygonObject) co_return;
  // Without a model this is false, so the night polygon is loaded.
  const bool isDay = AreaTargetModel() && AreaTargetModel()->TargetName == DayTargetName;
  const Ref<SceneObject> polygon = co_await _objectManager->InstantiateGameObject(
      std::string(isDay ? DayPolygonPath : NightPolygonPath), Owner());
  // Two toggles in a row both start a preparation: the first one made keeps its place.
  if (_debugPolygonObject) {
    polygon->Destroy();
    co_return;
  }
  _debugPolygonObject = polygon;
  polygon->GetTransform().ResetLocal();
  // Uses the flag as it is after the load, not as it was when the load began. Toggled on and off
  // again in the meantime, the polygon arrives hidden.
  polygon->SetActive(_isDebugPolygonOn);
  _settingAvailableList.clear();
  for (const Ref<SceneObject>& piece :
       _tagService->GetTaggedObjects(SettingAvailableTag, polygon)) {
    _settingAvailableList.emplace_back(piece->GetTransform());
  }
  // Filled in the order of _settingAvailableList, so index i in both lists means the same piece. A
  // reset relies on that pairing.
  _debugSubPolygonModels.clear();
  for (const Ref<Transform>& piece : _settingAvailableList) {
    _debugSubPolygonModels.push_back({piece->LocalPosition(), piece->LocalEulerAngles()});
  }
}

// The preparation is not awaited. If the polygon is still loading, there is nothing to show yet
// and PrepareDebugPolygon applies the flag set below when it finishes; if it exists, it is
// switched here.
void SelvikAreaTarget::ToggleDebugPolygon() {
  PrepareDebugPolygon().Forget();
  const bool isOn = !_isDebugPolygonOn;
  Log::Info(Format("ToggleDebugPolygon: {0}", isOn ? "True" : "False"));
  if (_debugPolygonObject) _debugPolygonObject->SetActive(isOn);
  _isDebugPolygonOn = isOn;
}

}  // namespace miravo
