/*
 * Loads the sound and torch flags from stored records, changes them on request and announces the
 * changes by events. A change fetches the record, edits it, copies the new value to the cached
 * flag, stores the record and then raises the event. The public methods that start such work
 * return without waiting for it, so a getter may still give the old value right after a call.
 */
#include "shell/usersettings/UserSettingService.h"

#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"

namespace miravo {
namespace {

/// The repository's record, or a new one with the defaults when none is stored yet.
template <class T>
Task<Ref<T>> RecordOf(Ref<IUpdatableRepository<T>> repository) {
  auto record = co_await repository->GetAsync();
  // The new record is not stored here; that takes an `Update` by the caller.
  co_return record ? record : Make<T>();
}

}  // namespace

UserSettingService::UserSettingService(
    Ref<IConfigLoader> configLoader, Ref<IUpdatableRepository<UserInfoModel>> userInfoRepository,
    Ref<IUpdatableRepository<StoryInfoModel>> storyInfoRepository)
    : _configLoader(std::move(configLoader)),
      _userInfoRepository(std::move(userInfoRepository)),
      _storyInfoRepository(std::move(storyInfoRepository)) {}

void UserSettingService::Initialize() { InitializeAsync().Forget(); }

Task<> UserSettingService::InitializeAsync() {
  const auto lensViewSetting = co_await _configLoader->GetAsync<LensViewSettingDataModel>(false);
  const auto story = co_await RecordOf(_storyInfoRepository);
  _userDeviceSetting = co_await RecordOf(_userInfoRepository);
  // Both defaults are in the record before the first `Update` suspends, so a `SetupAudio` during
  // the wait already raises them.
  if (story->isFirstTimePlayer) {
    story->isFirstTimePlayer = false;
    _userDeviceSetting->isAudioOn = lensViewSetting->DefaultSoundOn;
    _userDeviceSetting->isFlashLightOn = lensViewSetting->DefaultFlashLightOn;
    co_await _storyInfoRepository->Update(story);
    co_await _userInfoRepository->Update(_userDeviceSetting);
  }
  _isAudioOn = _userDeviceSetting->isAudioOn;
  _isFlashLightOn = _userDeviceSetting->isFlashLightOn;
}

Task<Ref<UserInfoModel>> UserSettingService::DeviceRecord() {
  return RecordOf(_userInfoRepository);
}

void UserSettingService::ToggleAudioSetting() { ChangeAudio(true, false).Forget(); }

void UserSettingService::SetAudioSetting(bool isOn) { ChangeAudio(false, isOn).Forget(); }

// `isOn` is ignored when `toggle` is set. The toggle flips the value in the record, not the cached
// flag.
Task<> UserSettingService::ChangeAudio(bool toggle, bool isOn) {
  const auto record = co_await DeviceRecord();
  record->isAudioOn = toggle ? !record->isAudioOn : isOn;
  // Set before the store is awaited, so `IsAudioOn` gives the new value before listeners hear of
  // it.
  _isAudioOn = record->isAudioOn;
  co_await _userInfoRepository->Update(record);
  OnAudioChanged.Raise(_isAudioOn);
}

void UserSettingService::ToggleFlashLightSetting() { ChangeFlashLight().Forget(); }

Task<> UserSettingService::ChangeFlashLight() {
  const auto record = co_await DeviceRecord();
  record->isFlashLightOn = !record->isFlashLightOn;
  _isFlashLightOn = record->isFlashLightOn;
  co_await _userInfoRepository->Update(record);
  OnFlashLightChanged.Raise(_isFlashLightOn);
}

void UserSettingService::SetupAudio() {
  // The record is empty until `InitializeAsync` has fetched it. That `Initialize` has returned is
  // not enough.
  if (!_userDeviceSetting) {
    throw InvalidOperationError("The user settings are not read yet.");
  }
  OnAudioChanged.Raise(_userDeviceSetting->isAudioOn);
  OnFlashLightChanged.Raise(_userDeviceSetting->isFlashLightOn);
}

}  // namespace miravo
