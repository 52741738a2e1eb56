#pragma once

#include "ar/camera/CameraRigInstance.h"
#include "ar/direction/LegacyEffectDirectionProvider.h"
#include "ar/filters/LensViewFilterProvider.h"
#include "ar/imagetarget/ImageTargetArService.h"
#include "ar/session/ArEngineLifecycle.h"
#include "ar/state/ArStatusManager.h"
#include "ar/state/SystemStateManager.h"
#include "content/config/IConfigLoader.h"
#include "gameplay/porta/Porta.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "platform/core/loop/Waits.h"
#include "platform/inject/Container.h"
#include "platform/render/drawing/Camera.h"
#include "shell/objects/SubSceneObjectManager.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"
#include "shell/usersettings/UserSettingService.h"

namespace miravo {

// The image edition's tracking as its storybook scene composes it, for the tests that run it.

/// A stored record that lives in memory.
template <class T>
struct MemoryRepo : Service<IUpdatableRepository<T>> {
  Task<> Update(Ref<T> instance) override {
    record = std::move(instance);
    return Task<>();
  }
  Task<Ref<T>> GetAsync() override {
    if (waits) co_await NextFrame();
    co_return record;
  }
  Ref<T> record = Make<T>();
  /// Whether a read takes a frame, as the first read of a stored file does.
  bool waits = false;
};

/// The project's camera rig, with an AR camera that does not see the layers of `hiddenLayers`.
inline void AddCameraRig(uint32_t hiddenLayers = 0) {
  const auto rig = SceneObject::Create("Rig");
  const auto ar = SceneObject::Create("ARCamera", rig)->AddComponent<Camera>();
  ar->cullingMask.bits &= ~hiddenLayers;
  const auto capture = SceneObject::Create("CaptureCamera", rig)->AddComponent<Camera>();
  rig->AddComponent<CameraRigInstance>([&](CameraRigInstance& instance) {
    instance.ARCamera = ar;
    instance.CaptureCamera = capture;
  });
}

/// Binds `ImageTargetArService` into `container` with the AR session and what they need, around
/// the storybook's configuration and the visitor's stored settings.
inline void BindImageEdition(const Ref<Container>& container, Ref<IConfigLoader> config,
                             Ref<IUpdatableRepository<UserInfoModel>> userInfo) {
  Container& c = *container;
  c.BindInstance<IConfigLoader>(std::move(config));
  c.BindInstance<IUpdatableRepository<UserInfoModel>>(std::move(userInfo));
  c.BindInstance<IUpdatableRepository<StoryInfoModel>>(Make<MemoryRepo<StoryInfoModel>>());
  c.BindInstance(Make<Porta>()).As<IPorta>();
  c.BindInstance(container);
  c.Bind<HostLifeCycleEventSignalBus>();
  c.Bind<UserSettingService>().AsInterfacesAndSelf();
  c.Bind<SubSceneObjectManager>();
  c.Bind<SystemStateManager>().AsInterfacesAndSelf();
  c.Bind<ArEngineLifecycle>().AsInterfacesAndSelf();
  c.Bind<LegacyEffectDirectionProvider>().AsInterfacesAndSelf();
  c.Bind<ArStatusManager>().AsInterfacesAndSelf();
  c.Bind<LensViewFilterProvider>();
  c.Bind<ImageTargetArService>().AsInterfacesAndSelf();
}

}  // namespace miravo
