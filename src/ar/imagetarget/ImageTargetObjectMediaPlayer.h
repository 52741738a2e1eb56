#pragma once

#include "ar/imagetarget/ImageTargetObject.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

class AudioSource;
class UserSettingService;
class VideoPlayer;
struct UserInfoModel;
template <class T>
class IUpdatableRepository;

/// Image-target content that plays a video while its image is tracked, with sound when the
/// visitor has it on. Without `_mediaPlayer`, the player is the first one in or below the child
/// "MediaPlayerObj", whose object moves to the top of the scene and is destroyed with the content.
/// A video whose image is found again while it still plays goes on where it was.
///
///     "ImageTargetObjectMediaPlayer": {}
class ImageTargetObjectMediaPlayer : public ImageTargetObject {
 public:
  static constexpr std::string_view MediaPlayerObjName = "MediaPlayerObj";

  void StartArTracking() override;
  void StopArTracking() override;

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void SetUp() override;
  void TearDown() override;
  void PlayContent() override { Play().Forget(); }
  void StopContent() override;
  void OnDestroy() override;

 private:
  Task<> Play();
  void OnAudioChanged(bool isOn);
  void OnEffectStateChanged(ArEffectState state, ArEffectState previous);
  void Mute();
  void DestroyPlayerObject();

  Ref<VideoPlayer> _mediaPlayer;
  Ref<AudioSource> _audioSource;
  bool _wasPlaying = false;
  Ref<UserSettingService> _userSettingService;
  Ref<IUpdatableRepository<UserInfoModel>> _userInfoRepo;
};

}  // namespace miravo
