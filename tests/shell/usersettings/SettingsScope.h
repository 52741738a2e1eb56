#pragma once

#include "content/config/StoryBookConfig.h"
#include "platform/inject/Container.h"
#include "shell/records/LocalDbContext.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/usersettings/UserSettingService.h"
#include "support/ConfigTest.h"

namespace miravo {

/// The user settings of one visit to a storybook, on the real configuration loader, records and
/// files. A later visit to the same storybook finds what the earlier one stored.
class SettingsScope : public ConfigTest {
 protected:
  ~SettingsScope() override {
    if (_container) _container->Dispose();
  }

  /// Starts a visit; `lensViewSetting` is the storybook's lens-view settings file.
  /// Without `isReady` the configuration has not arrived yet.
  void Visit(std::string_view lensViewSetting, const std::string& storybook = "park",
             bool isReady = true) {
    if (_container) _container->Dispose();
    Store("lensViewSetting.json", lensViewSetting);
    _container = Make<Container>();
    _container->BindInstance(MakeLoader()).As<IConfigLoader>();
    _container->Bind<PersistentDataPathDataStorage>().AsInterfaces();
    _container->BindInstance<IStoryBookConfig>(Make<StoryBookConfig>(FromJson<StoryBookConfig>(
        Format(R"({{"ArWorldName": "Park", "StorySettingPathPrefix": "{0}_",
                    "DeviceSettingPathPrefix": "device_"}})",
               storybook))));
    _container->Bind<LocalDbContext>().As<ISettingDataLoader, IInitializable>();
    _container->Bind<UpdatableRepository<StoryInfoModel>>()
        .As<IUpdatableRepository<StoryInfoModel>>();
    _container->Bind<UpdatableRepository<UserInfoModel>>()
        .As<IUpdatableRepository<UserInfoModel>>();
    _container->Bind<UserSettingService>().AsInterfacesAndSelf();
    BindMore(*_container);
    _container->Initialize();
    if (!isReady) return;
    MakeReady();
    Settle();
  }

  /// Lets the file work of what was started finish.
  static void Settle() {
    int frames = 0;
    RunUntil([&] { return ++frames > 10; });
  }

  virtual void BindMore(Container& /*container*/) {}

  template <class T>
  Ref<T> Record() {
    return Await(_container->Resolve<IUpdatableRepository<T>>()->GetAsync());
  }

  Ref<Container> _container;
};

}  // namespace miravo
