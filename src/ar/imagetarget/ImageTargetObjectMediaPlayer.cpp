/*
 * Plays a video on the tracked image through a player whose object may live outside the content,
 * and so has to be activated, deactivated and destroyed along with it. StartArTracking opens the
 * video but keeps it stopped, muted and hidden; Play shows and starts it, and StopContent hides
 * and stops it again. Sound passes two switches: Mute closes both, while Play opens the audio
 * source and sets the player's mute from the user's setting.
 */
#include "ar/imagetarget/ImageTargetObjectMediaPlayer.h"

#include "ar/state/IArStatusManager.h"
#include "platform/media/video/VideoPlayer.h"
#include "platform/scene/SceneObject.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"
#include "shell/usersettings/UserSettingService.h"

namespace miravo {

void ImageTargetObjectMediaPlayer::Inject(const Injector& inject) {
  ImageTargetObject::Inject(inject);
  inject(_userSettingService, _userInfoRepo);
}

void ImageTargetObjectMediaPlayer::Fields(FieldList& fields) {
  ImageTargetObject::Fields(fields);
  fields("_mediaPlayer", _mediaPlayer);
}

void ImageTargetObjectMediaPlayer::SetUp() {
  // Only a player looked up here is moved to the top of the scene and deactivated; one already
  // assigned through the "_mediaPlayer" field stays where it is.
  if (!_mediaPlayer) {
    const Ref<SceneObject> holder = Owner().Find(MediaPlayerObjName);
    _mediaPlayer =
        holder ? holder->GetComponentInChildren<VideoPlayer>(Inactive::Included) : nullptr;
    if (!_mediaPlayer) {
      throw InvalidDataError("The image-target content \"" + Owner().Path() +
                             "\" has no video player in \"" + std::string(MediaPlayerObjName) +
                             "\".");
    }
    // The player only decodes; what shows its frames stays on the image.
    _mediaPlayer->Owner().SetParent(nullptr, Keep::WorldPlacement);
    _mediaPlayer->Owner().SetActive(false);
  }
  // Checked before the subscriptions below, so that a content without a video leaves no handlers
  // behind.
  if (!_mediaPlayer->media) {
    throw InvalidDataError("The video player of the image-target content \"" + Owner().Path() +
                           "\" names no video.");
  }
  _audioSource = _mediaPlayer->GetAudioSource();
  _userSettingService->OnAudioChanged.Add(this, &ImageTargetObjectMediaPlayer::OnAudioChanged);
  _arStatusManager->OnEffectStateChanged.Add(this,
                                             &ImageTargetObjectMediaPlayer::OnEffectStateChanged);
  if (_audioSource) _audioSource->mute = true;
}

void ImageTargetObjectMediaPlayer::TearDown() {
  // Uses the player unchecked, so this may run only after SetUp has succeeded.
  _mediaPlayer->Stop();
  _mediaPlayer->CloseMedia();
  _mediaPlayer->OnEvent.Clear();
  _userSettingService->OnAudioChanged.RemoveAll(this);
  _arStatusManager->OnEffectStateChanged.RemoveAll(this);
  DestroyPlayerObject();
}

void ImageTargetObjectMediaPlayer::OnDestroy() {
  ImageTargetObject::OnDestroy();
  // Covers a content destroyed without TearDown, as when SetUp throws after moving the player out;
  // the player would otherwise stay behind in the scene.
  DestroyPlayerObject();
}

void ImageTargetObjectMediaPlayer::StartArTracking() {
  // Scanning can be reported again while the content is active; returning here keeps that from
  // resetting its playback.
  if (Owner().IsActiveInHierarchy()) return;
  Owner().SetActive(true);
  _mediaPlayer->Owner().SetActive(true);
  if (!_mediaPlayer->IsMediaOpen()) _mediaPlayer->OpenMedia(AutoPlay::No);
  Mute();
  _canvasObj->SetActive(false);
  _mediaPlayer->Stop();
  _wasPlaying = true;
}

void ImageTargetObjectMediaPlayer::StopArTracking() {
  _mediaPlayer->Owner().SetActive(false);
  _canvasObj->SetActive(false);
  Mute();
  Owner().SetActive(false);
  _wasPlaying = false;
}

Task<> ImageTargetObjectMediaPlayer::Play() {
  if (!Owner().IsActiveInHierarchy()) co_return;
  const Ref<UserInfoModel> stored = co_await _userInfoRepo->GetAsync();
  // The poster may have been left, or lost, while the settings were read.
  if (!Owner().IsActiveInHierarchy() ||
      _arStatusManager->CurrentStatus()->TrackingState != ArTrackingState::Tracked) {
    co_return;
  }
  // Without a stored record, the default of a new UserInfoModel decides.
  const bool isAudioOn = stored ? stored->isAudioOn : UserInfoModel().isAudioOn;
  _canvasObj->SetActive(true);
  // A video that is still running goes on, so a repeated call does not restart it.
  if (!_wasPlaying || !_mediaPlayer->IsPlaying()) {
    _mediaPlayer->Stop();
    _mediaPlayer->Play();
  }
  _mediaPlayer->mute = !isAudioOn;
  // Opened even when the user's sound is off, so that OnAudioChanged needs to change only the
  // player's mute.
  if (_audioSource) _audioSource->mute = false;
  _wasPlaying = true;
}

void ImageTargetObjectMediaPlayer::StopContent() {
  if (!Owner().IsActiveInHierarchy()) return;
  Mute();
  _canvasObj->SetActive(false);
  _mediaPlayer->Stop();
  _wasPlaying = false;
}

void ImageTargetObjectMediaPlayer::OnAudioChanged(bool isOn) {
  // A change while the content is hidden can be ignored, because Play reads the stored setting
  // before it shows the content.
  if (_canvasObj->IsActiveSelf()) _mediaPlayer->mute = !isOn;
}

void ImageTargetObjectMediaPlayer::OnEffectStateChanged(ArEffectState state,
                                                        ArEffectState previous) {
  // Only leaving Visible counts: Visible to Ready stops the content, Loading to Ready does not.
  if (state != ArEffectState::Visible && previous == ArEffectState::Visible) StopContent();
}

void ImageTargetObjectMediaPlayer::Mute() {
  if (_audioSource) _audioSource->mute = true;
  _mediaPlayer->mute = true;
}

void ImageTargetObjectMediaPlayer::DestroyPlayerObject() {
  // Only a player that was moved out of the content lives on at the top of the scene.
  if (_mediaPlayer && !_mediaPlayer->Owner().IsBelow(Owner())) _mediaPlayer->Owner().Destroy();
}

}  // namespace miravo
