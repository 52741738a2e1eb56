/*
 * Runs an area target from `Init` to `DestroyObj`: it subscribes to the AR status, the target
 * observer and the UI signals, and makes the effects of each magic in the background. The effects
 * are kept in lists by magic id, beside the index of the enabled one. Toggling, choosing and
 * hiding all work on these two maps, with the selected magic read from the AR status. The area
 * target has to be injected before `Init`, which uses the injected services at once.
 */
#include "ar/area/AreaTargetBase.h"

#include "ar/area/AreaTargetTrackingService.h"
#include "ar/effects/ArEffectDirector.h"
#include "ar/state/IArStatusManager.h"
#include "content/tags/ISceneObjectTagService.h"
#include "lensview/signals/IUiSignalBus.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tracking/session/TargetObserver.h"
#include "shell/objects/SubSceneObjectManager.h"

namespace miravo {

void AreaTargetBase::Inject(const Injector& inject) {
  inject(_objectManager, _tagService, _uiSignalBus, _trackingService, _arStatusManager);
}

void AreaTargetBase::Init(Ref<miravo::AreaTargetModel> model, AreaFilters filters) {
  _model = std::move(model);
  _filters = std::move(filters);
  _handler = Owner().GetComponent<TargetObserver>();
  // The object stays inactive until `StartArTracking`.
  Owner().SetActive(false);
  _arStatusManager->OnEffectStateChanged.Add(this, &AreaTargetBase::OnEffectStateChanged);
  _arStatusManager->OnTrackingStateChanged.Add(this, &AreaTargetBase::OnTrackingStateChanged);
  _arStatusManager->OnSelectedFilterChanged.Add(this, &AreaTargetBase::OnSelectedFilterChanged);
  _arStatusManager->OnEffectDirectionChanged.Add(this, &AreaTargetBase::OnEffectDirectionChanged);
  Subscribe();
  if (_handler) {
    _handler->OnTargetFound.Add(this, &AreaTargetBase::OnTargetFound);
    _handler->OnTargetLost.Add(this, &AreaTargetBase::OnTargetLost);
  } else {
    Log::Error(
        Format("[AreaTarget] \"{0}\" has no target observer: it is never found.", Owner().Path()));
  }
  _uiSignalBus->OnChangeEffectSignal.Add(this, &AreaTargetBase::ChangeSelectedEffect);
  // `Init` does not wait for the effects. Until the selected magic has one, `EnabledEffect`
  // returns null and there is nothing to toggle.
  InstantiateEffects().Forget();
}

// The subscriptions go before the object does, so that no later signal reaches a destroyed
// component. The checks cover members that were not filled, such as the handler of an object
// without an observer.
void AreaTargetBase::DestroyObj() {
  if (_arStatusManager) {
    _arStatusManager->OnEffectStateChanged.RemoveAll(this);
    _arStatusManager->OnTrackingStateChanged.RemoveAll(this);
    _arStatusManager->OnSelectedFilterChanged.RemoveAll(this);
    _arStatusManager->OnEffectDirectionChanged.RemoveAll(this);
  }
  Unsubscribe();
  if (_handler) {
    _handler->OnTargetFound.RemoveAll(this);
    _handler->OnTargetLost.RemoveAll(this);
  }
  if (_uiSignalBus) _uiSignalBus->OnChangeEffectSignal.RemoveAll(this);
  Owner().Destroy();
}

void AreaTargetBase::StartArTracking() { Owner().SetActive(true); }

void AreaTargetBase::StopArTracking() {
  // Hiding the effects first means that activating the owner again does not by itself bring back
  // the one last shown.
  ToggleOffEffect();
  Owner().SetActive(false);
}

Task<> AreaTargetBase::InstantiateEffects() {
  // A copy, since the filters may be replaced while the effects load.
  const AreaFilters filters = _filters;
  const Ref<SceneObject> own = Owner();
  for (const auto& [id, filter] : filters) {
    const std::string tag = filter->PositionTag.value_or("");
    const Ref<SceneObject> position = _tagService->GetTaggedObject(tag, own);
    if (!position) {
      Log::Error("GameObject is not found in " + tag + "!!!");
      continue;
    }
    const Ref<SceneObject> parent = EffectParentOf(*position, tag);
    if (!parent) continue;
    // The entry is made even if the magic turns out to have no effects. `ChangeSelectedEffect`
    // then finds the magic and logs that it has 0 effects, instead of ignoring the call.
    _effectObjects[id] = {};
    const auto models = filter->ArEffects.value_or(std::vector<AreaTargetEffectJsonModel>());
    for (const AreaTargetEffectJsonModel& model : models) {
      const std::string path = model.EffectPath.value_or("");
      std::optional<AreaEffect> effect;
      if (path.empty()) {
        effect = PlacedEffect(*position, model);
      } else {
        effect = co_await MakeEffect(path, parent, id);
      }
      // A template that failed to load is not skipped here: `MakeEffect` returns an empty effect
      // for it, which still counts as a value and takes its place in the list.
      if (!effect) continue;
      // An effect of the area model shows, as a made one does, only once it is chosen.
      if (effect->Object) effect->Object->SetActive(false);
      if (effect->Object && !effect->Director) {
        Log::Error(
            Format("[AreaTarget] The effect \"{0}\" of the magic \"{1}\" has no "
                   "ArEffectDirector: it shows without a play period.",
                   path.empty() ? model.EffectRootTag.value_or("") : path, id));
      }
      _effectObjects[id].push_back(*effect);
      // A magic gets an enabled index only together with an effect, so one without effects has no
      // index and `EnabledEffect` returns null for it.
      _effectEnabledIndexs[id] = 0;
    }
  }
}

// Failure gives an empty effect and not an exception. If the second of three templates fails, the
// list is first, empty, third, and index 2 still chooses the third.
Task<AreaEffect> AreaTargetBase::MakeEffect(std::string path, Ref<SceneObject> parent,
                                            std::string magicId) {
  try {
    const Ref<SceneObject> instance = co_await _objectManager->InstantiateGameObject(path, parent);
    _objectManager->RegisterTagComponentService(instance);
    instance->GetTransform().ResetLocal();
    co_return AreaEffect{instance, instance->GetComponent<ArEffectDirector>()};
  } catch (const CanceledError&) {
    // Cancellation has to pass through: caught as an ordinary error, it would be logged as a
    // broken template and the loading would go on.
    throw;
  } catch (const Error& error) {
    // One broken template must not cost the visitor the other effects and magics.
    Log::Error(Format("[AreaTarget] The effect \"{0}\" of the magic \"{1}\" cannot be made: {2}",
                      path, magicId, error.what()));
  }
  // An empty effect keeps the later effects at the indices of the toggles.
  co_return AreaEffect{};
}

// A magic that is unknown, or has no effects yet, also gives 0, so the result does not prove that
// an effect exists.
int AreaTargetBase::GetEnabledEffectIndex(const std::string& arFilterId) const {
  const auto found = _effectEnabledIndexs.find(arFilterId);
  return found == _effectEnabledIndexs.end() ? 0 : found->second;
}

void AreaTargetBase::ChangeSelectedEffect(int index) {
  const std::string id = Status().SelectedFilterId;
  const auto effects = _effectObjects.find(id);
  // No selected magic, or one without an entry, is ignored without a log.
  if (id.empty() || effects == _effectObjects.end()) return;
  // With three effects, 0 to 2 pass, while -1 and 3 are logged and leave the shown effect as it
  // is. `std::cmp_greater_equal` compares the signed index with the unsigned size by value.
  if (index < 0 || std::cmp_greater_equal(index, effects->second.size())) {
    Log::Error(Format("[AreaTarget] The magic \"{0}\" has no effect {1}: it has {2}.", id, index,
                      effects->second.size()));
    return;
  }
  // The old effect must be hidden before the index changes, because `EnabledEffect` finds it
  // through that index. Choosing the index that is already enabled hides the effect, shows it
  // again and fires the signal once more.
  if (const AreaEffect* const shown = EnabledEffect()) HideEffect(*shown);
  _effectEnabledIndexs[id] = index;
  const AreaEffect& chosen = effects->second[index];
  ShowEffect(chosen);
  FireActivated(chosen);
}

void AreaTargetBase::OnTargetFound() { _trackingService->InvokeOnAreaTargetTracked(); }

void AreaTargetBase::OnTargetLost() {
  // The effects are hidden before the tracking service is told of the loss.
  ToggleOffEffect();
  _trackingService->InvokeOnAreaTargetLostTracked();
}

// The pointer leads into the magic's list in `_effectObjects`. Adding an effect to that list can
// move its elements, so use the pointer at once and do not keep it across a `co_await`.
const AreaEffect* AreaTargetBase::EnabledEffect() const {
  const std::string& id = Status().SelectedFilterId;
  const auto effects = _effectObjects.find(id);
  const auto index = _effectEnabledIndexs.find(id);
  if (id.empty() || effects == _effectObjects.end() || index == _effectEnabledIndexs.end() ||
      index->second < 0 || std::cmp_greater_equal(index->second, effects->second.size())) {
    return nullptr;
  }
  return &effects->second[index->second];
}

// Covers the magics that are not selected as well, and leaves the enabled indices alone, so a
// later toggle shows the same effect again.
void AreaTargetBase::HideAllEffects() {
  for (const auto& [id, effects] : _effectObjects) {
    for (const AreaEffect& effect : effects) HideEffect(effect);
  }
}

void AreaTargetBase::ShowEffect(const AreaEffect& effect) {
  if (effect.Object) effect.Object->SetActive(true);
}

void AreaTargetBase::HideEffect(const AreaEffect& effect) {
  if (effect.Object) effect.Object->SetActive(false);
}

void AreaTargetBase::FireActivated(const AreaEffect& effect) {
  // An effect without a director can still be shown, but sends no signal.
  if (effect.Director) _uiSignalBus->FireOnActivateEffectSignal(effect.Director);
}

const ArStatusData& AreaTargetBase::Status() const { return *_arStatusManager->CurrentStatus(); }

}  // namespace miravo
