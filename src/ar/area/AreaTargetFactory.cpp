/*
 * Turns an area-target model into a tracked scene object with its base model and its `IAreaTarget`
 * component. The steps build on each other: settings, dataset, base model, filters, then the
 * component and its `Init`. The caller's `add` function decides which component class is used. An
 * error once the target object exists destroys that object before it is reported.
 */
#include "ar/area/AreaTargetFactory.h"

#include "ar/area/IAreaTarget.h"
#include "ar/area/IAreaTargetDataProvider.h"
#include "ar/session/ArEngineDefinition.h"
#include "ar/session/IARService.h"
#include "content/config/StoryBookConfig.h"
#include "content/update/ContentFiles.h"
#include "platform/core/base/Format.h"
#include "platform/io/files/KeyPath.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "shell/objects/SubSceneObjectManager.h"

namespace miravo {

AreaTargetFactory::AreaTargetFactory(Ref<SubSceneObjectManager> objectManager,
                                     Ref<IStoryBookConfig> storyBookConfig,
                                     Ref<Container> diContainer,
                                     Ref<IObjectTargetService> objectTargetService,
                                     Ref<IAreaTargetDataProvider> dataProvider)
    : _objectManager(std::move(objectManager)),
      _storyBookConfig(std::move(storyBookConfig)),
      _diContainer(std::move(diContainer)),
      _objectTargetService(std::move(objectTargetService)),
      _dataProvider(std::move(dataProvider)) {}

Task<AreaTargetTrackable> AreaTargetFactory::Instantiate(Ref<AreaTargetModel> model,
                                                         AreaTargetAdder add) {
  // Settings that cannot be loaded fail the call here, before any object is made.
  co_await _dataProvider->LoadModel();
  const std::string targetName = model->TargetName.value_or("");
  // The path comes from the content server: it must stay inside the storybook's downloads.
  const std::string dataset =
      PathBelow(DownloadFolderOf(_storyBookConfig->ArWorldName().value_or("")),
                model->XmlPath.value_or("") + ".xml")
          .string();
  const Ref<IObjectTarget> target = co_await _objectTargetService->LoadObjectTargetAsync(
      Make<ArEngineDefinition>(TargetType::AreaTarget, targetName, dataset));
  // Thrown outside the `try` below, since there is no target object to destroy yet.
  if (!target) {
    throw InvalidDataError(
        Format("The area target \"{0}\" of \"{1}\" did not load.", targetName, dataset));
  }
  // The target's observer raises found and lost itself: no event component is added beside it.
  const Ref<SceneObject> targetObject = target->gameObject();
  try {
    const Ref<SceneObject> baseModel =
        co_await _objectManager->InstantiateGameObject(model->BaseModelPrefabPath.value_or(""));
    // Below the target object with its local transform reset, the base model takes the target's
    // own place and moves with it.
    baseModel->SetParent(targetObject);
    baseModel->GetTransform().ResetLocal();
    const AreaFilters filters = co_await _dataProvider->GetValidSupportedArFilters(model);
    // Empty when the default index lies outside the filters that hold; the area target is made all
    // the same.
    std::string defaultId = co_await _dataProvider->GetDefaultSelectedArFilterId(model);
    const Ref<IAreaTarget> areaTarget = add(*targetObject, *_diContainer);
    // `Init` comes last because it starts making the effects, which looks up the magics' position
    // objects by tag. The base model has to be in place by then, and `add` has to have created the
    // component.
    areaTarget->Init(model, filters);
    co_return AreaTargetTrackable{std::move(defaultId), areaTarget};
  } catch (const CanceledError&) {
    // Cancellation passes on unchanged, so a caller can tell it from an area target that cannot be
    // made.
    throw;
  } catch (const Error& error) {
    // Left behind, the observer would search for its area for the rest of the visit.
    targetObject->Destroy();
    // The new error names the area target and carries the text of the first one, so the cause is
    // not lost.
    throw InvalidDataError(
        Format("The area target \"{0}\" cannot be made. {1}", targetName, error.what()));
  }
}

}  // namespace miravo
