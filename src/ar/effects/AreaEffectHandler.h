#pragma once

#include <optional>
#include <string>

#include "ar/effects/IArEffectHandler.h"
#include "content/config/ArConfigModels.h"
#include "platform/inject/Service.h"

namespace miravo {

class IArStatusManager;
class IConfigLoader;
class IEffectDirectionProvider;
class ISceneObjectTagService;
class SceneObject;
class Transform;

/// What the two editions' effect handlers share: the magics read from the area settings, the live
/// area target's object, and the lookup of the points a magic is watched at. Their own classes
/// choose the targets that the direction provider measures.
class AreaEffectHandler : public Service<IArEffectHandler, IInitializable> {
 public:
  AreaEffectHandler(Ref<ISceneObjectTagService> tagService,
                    Ref<IEffectDirectionProvider> directionProvider,
                    Ref<IConfigLoader> configLoader, Ref<IArStatusManager> arStatusManager);

  void SetAreaTarget(Ref<SceneObject> targetGo) override { _targetGo = std::move(targetGo); }

  /// Loads the magics without waiting: until they are there, no filter is known. Missing
  /// settings are logged, and leave every filter unknown.
  void Initialize() override;

 protected:
  /// The selected magic, or none when it is not in the settings (or none is selected).
  const RududAvurArFilterData* SelectedFilter() const;
  /// The filter's anchor's viewing point, else the tagged position object itself; none when the
  /// tag finds nothing under the area target.
  Ref<Transform> ViewTargetOf(const RududAvurArFilterData& filter) const;
  /// The object tagged so under the area target; none for no tag or no area target.
  Ref<Transform> TaggedTransform(const std::optional<std::string>& tag) const;

  Ref<IEffectDirectionProvider> _directionProvider;

 private:
  Task<> LoadFilters();

  Ref<ISceneObjectTagService> _tagService;
  Ref<IConfigLoader> _configLoader;
  Ref<IArStatusManager> _arStatusManager;
  /// By filter id; empty until the settings are loaded.
  OrderedMap<std::string, RududAvurArFilterData> _arFilters;
  Ref<SceneObject> _targetGo;
};

}  // namespace miravo
