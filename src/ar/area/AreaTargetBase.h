#pragma once

#include <map>
#include <string>
#include <vector>

#include "ar/area/IAreaTarget.h"
#include "ar/state/ArStatusData.h"
#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class AreaTargetTrackingService;
class ArEffectDirector;
class IArStatusManager;
class ISceneObjectTagService;
class IUiSignalBus;
class SubSceneObjectManager;
class TargetObserver;

/// One effect of a magic: its object and the director on it. Either may be empty when the
/// content lacks it; showing or hiding an empty one does nothing.
struct AreaEffect {
  Ref<SceneObject> Object;
  Ref<ArEffectDirector> Director;
};

/// What the two editions' area targets share: the effects made at the magics' positions, the
/// enabled effect of each magic, the target's found and lost, and the subscriptions. Each edition
/// says how it reacts to the AR status and where it places its effects.
///
/// An effect index outside the selected magic's effects, a magic without effects, an effect
/// without a director and an effect template that does not load are logged and change nothing;
/// none of them is fatal.
class AreaTargetBase : public Component, public IAreaTarget, public IInjectable {
 public:
  const Ref<miravo::AreaTargetModel>& AreaTargetModel() const override { return _model; }
  Ref<SceneObject> gameObj() const override { return Owner(); }
  void DestroyObj() override;
  void Init(Ref<miravo::AreaTargetModel> model, AreaFilters filters) override;
  void StopArTracking() override;
  void StartArTracking() override;
  int GetEnabledEffectIndex(const std::string& arFilterId) const override;
  void ChangeSelectedEffect(int index) override;
  void OnTargetFound() override;
  void OnTargetLost() override;
  Task<> InstantiateEffects() override;

  void Inject(const Injector& inject) override;

 protected:
  /// Where a magic's made effects go below its position object; none, logged, when the magic
  /// cannot have effects here.
  virtual Ref<SceneObject> EffectParentOf(SceneObject& position, const std::string& tag) = 0;
  /// An effect that the area model holds already, for an effect with no template.
  virtual std::optional<AreaEffect> PlacedEffect(SceneObject& position,
                                                 const AreaTargetEffectJsonModel& model) = 0;
  virtual void ShowEffect(const AreaEffect& effect);
  virtual void HideEffect(const AreaEffect& effect);
  /// Subscribes to what only this edition listens to, and undoes it.
  virtual void Subscribe() {}
  virtual void Unsubscribe() {}

  virtual void OnEffectStateChanged(ArEffectState state, ArEffectState previous) = 0;
  virtual void OnTrackingStateChanged(ArTrackingState state, ArTrackingState previous) = 0;
  virtual void OnSelectedFilterChanged(std::string filterId, std::string previous) = 0;
  virtual void OnEffectDirectionChanged(SignageDirection direction, SignageDirection previous) = 0;

  /// The selected magic's enabled effect; none when there is none to show.
  const AreaEffect* EnabledEffect() const;
  void HideAllEffects();
  /// Tells the lens view which effect is now shown, when it has a director.
  void FireActivated(const AreaEffect& effect);
  const ArStatusData& Status() const;

  Ref<SubSceneObjectManager> _objectManager;
  Ref<ISceneObjectTagService> _tagService;
  Ref<IArStatusManager> _arStatusManager;

 private:
  /// A made effect below `parent`; an empty one, logged, when its template does not load.
  Task<AreaEffect> MakeEffect(std::string path, Ref<SceneObject> parent, std::string magicId);

  Ref<miravo::AreaTargetModel> _model;
  AreaFilters _filters;
  Ref<TargetObserver> _handler;
  Ref<IUiSignalBus> _uiSignalBus;
  Ref<AreaTargetTrackingService> _trackingService;
  /// By magic id, in the order of its effects.
  std::map<std::string, std::vector<AreaEffect>> _effectObjects;
  std::map<std::string, int> _effectEnabledIndexs;
};

}  // namespace miravo
