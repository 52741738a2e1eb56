/*
 * Turns the selected filter's id into its settings entry, and that entry's tags into transforms
 * under the current area target. Initialize starts the load and returns, so the lookups read the
 * status, the map and the target anew on each call and answer null until all the pieces are there.
 */
#include "ar/effects/AreaEffectHandler.h"

#include "ar/direction/IEffectDirectionProvider.h"
#include "ar/effects/MagicAnchor.h"
#include "ar/state/IArStatusManager.h"
#include "content/config/IConfigLoader.h"
#include "content/tags/ISceneObjectTagService.h"
#include "platform/scene/Transform.h"

namespace miravo {

AreaEffectHandler::AreaEffectHandler(Ref<ISceneObjectTagService> tagService,
                                     Ref<IEffectDirectionProvider> directionProvider,
                                     Ref<IConfigLoader> configLoader,
                                     Ref<IArStatusManager> arStatusManager)
    : _directionProvider(std::move(directionProvider)),
      _tagService(std::move(tagService)),
      _configLoader(std::move(configLoader)),
      _arStatusManager(std::move(arStatusManager)) {}

void AreaEffectHandler::Initialize() { LoadFilters().Forget(); }

Task<> AreaEffectHandler::LoadFilters() {
  const auto settings =
      co_await _configLoader->GetAsync<RududAvurSettingDataRepositoryModel>(false);
  // The whole map is replaced here, so a pointer got from SelectedFilter must not be kept across a
  // load.
  if (settings && settings->ArFilters) _arFilters = *settings->ArFilters;
}

const RududAvurArFilterData* AreaEffectHandler::SelectedFilter() const {
  const auto found = _arFilters.find(_arStatusManager->CurrentStatus()->SelectedFilterId);
  return found == _arFilters.end() ? nullptr : &found->second;
}

Ref<Transform> AreaEffectHandler::TaggedTransform(const std::optional<std::string>& tag) const {
  // Ends the lookup before the tag is dereferenced or the tag service is asked to search under a
  // null object.
  if (!tag || !_targetGo) return nullptr;
  const Ref<SceneObject> tagged = _tagService->GetTaggedObject(*tag, _targetGo);
  return tagged ? Ref<Transform>(tagged->GetTransform()) : nullptr;
}

Ref<Transform> AreaEffectHandler::ViewTargetOf(const RududAvurArFilterData& filter) const {
  Ref<Transform> position = TaggedTransform(filter.PositionTag);
  if (!position) return nullptr;
  // An anchor on the tagged object decides alone: if its viewing target is unset, the result is
  // null and not the tagged position.
  if (const auto anchor = position->Owner().GetComponent<MagicAnchor>()) {
    return anchor->ViewingTargetTransform;
  }
  return position;
}

}  // namespace miravo
