#pragma once

#include "ar/area/IAreaTargetFactory.h"
#include "platform/inject/Service.h"

namespace miravo {

class Container;
class IAreaTargetDataProvider;
class IObjectTargetService;
class IStoryBookConfig;
class SubSceneObjectManager;

/// Makes the area targets of the storybook scene from their models. It keeps nothing between
/// calls. A single instance of the storybook scene.
class AreaTargetFactory : public Service<IAreaTargetFactory> {
 public:
  AreaTargetFactory(Ref<SubSceneObjectManager> objectManager, Ref<IStoryBookConfig> storyBookConfig,
                    Ref<Container> diContainer, Ref<IObjectTargetService> objectTargetService,
                    Ref<IAreaTargetDataProvider> dataProvider);

  /// The dataset is the model's `XmlPath` + ".xml" below the storybook's download folder. A
  /// dataset or base model that does not load fails the call with a message naming the area
  /// target, and leaves nothing behind.
  Task<AreaTargetTrackable> Instantiate(Ref<AreaTargetModel> model, AreaTargetAdder add) override;

 private:
  Ref<SubSceneObjectManager> _objectManager;
  Ref<IStoryBookConfig> _storyBookConfig;
  Ref<Container> _diContainer;
  Ref<IObjectTargetService> _objectTargetService;
  Ref<IAreaTargetDataProvider> _dataProvider;
};

}  // namespace miravo
