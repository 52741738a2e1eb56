#pragma once

#include "platform/core/tasks/Event.h"
#include "platform/inject/Service.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"

namespace miravo {

class IConfigLoader;

/// The visitor's sound and torch settings, kept in the device record. The first time a storybook
/// is played its configured defaults replace them, once. A single instance of the storybook scene.
class UserSettingService : public Service<IInitializable> {
 public:
  UserSettingService(Ref<IConfigLoader> configLoader,
                     Ref<IUpdatableRepository<UserInfoModel>> userInfoRepository,
                     Ref<IUpdatableRepository<StoryInfoModel>> storyInfoRepository);

  /// Reads the settings, applying the storybook's defaults on its first visit. Raises nothing.
  void Initialize() override;

  // Each stores the record before it raises its event. Nobody awaits them.
  void ToggleAudioSetting();
  /// Also stores and raises when the value is the current one.
  void SetAudioSetting(bool isOn);
  void ToggleFlashLightSetting();

  /// Raises both events with the stored values, sound first, so that listeners apply them.
  void SetupAudio();

  bool IsAudioOn() const { return _isAudioOn; }
  bool IsFlashLightOn() const { return _isFlashLightOn; }

  Event<bool> OnAudioChanged;
  Event<bool> OnFlashLightChanged;

 private:
  Task<> InitializeAsync();
  Task<> ChangeAudio(bool toggle, bool isOn);
  Task<> ChangeFlashLight();
  Task<Ref<UserInfoModel>> DeviceRecord();

  Ref<IConfigLoader> _configLoader;
  Ref<IUpdatableRepository<UserInfoModel>> _userInfoRepository;
  Ref<IUpdatableRepository<StoryInfoModel>> _storyInfoRepository;
  Ref<UserInfoModel> _userDeviceSetting;
  bool _isAudioOn = false;
  bool _isFlashLightOn = false;
};

}  // namespace miravo
