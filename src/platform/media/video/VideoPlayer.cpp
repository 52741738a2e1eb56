/*
 * Drives a `Playback` once a frame: finished work is collected, the time moves on, a waiting
 * picture goes into the texture, the playback is refilled, and the events come last. The controls
 * work by setting `_isPlaying` or by replacing the playback. A failure while collecting closes the
 * media and ends that update with an error event.
 */
#include "platform/media/video/VideoPlayer.h"

#include "platform/media/audio/AudioOutput.h"
#include "platform/scene/templates/Wiring.h"

namespace miravo {

void VideoPlayer::OpenMedia(AutoPlay play) { Open(media->Source(), media->Hints(), play); }

void VideoPlayer::OpenMedia(Ref<MediaReference> reference, AutoPlay play) {
  media = std::move(reference);
  OpenMedia(play);
}

void VideoPlayer::OpenMedia(const std::filesystem::path& file, AutoPlay play) {
  Open(MediaSource::File(file), fileHints, play);
}

void VideoPlayer::Open(MediaSource source, MediaHints hints, AutoPlay play) {
  // Closing clears the source and the hints, so it has to come before they are set.
  CloseMedia();
  _source = std::move(source);
  _hints = hints;
  _playback.emplace(_source);
  _isPlaying = play == AutoPlay::Yes;
}

void VideoPlayer::CloseMedia() {
  _playback.reset();
  _source = {};
  _hints = {};
  _info = {};
  _texture = nullptr;
  _isPlaying = false;
}

void VideoPlayer::Play() {
  if (!_playback) return;
  if (_playback->IsAtEnd()) Rewind();
  _isPlaying = true;
}

void VideoPlayer::Stop() {
  Pause();
  Rewind();
}

void VideoPlayer::Rewind() {
  // Rewinding means a new playback of the same source. `_isPlaying` and `_texture` stay, so the
  // last picture is kept until the new playback has one, and a video that has shown a frame does
  // not raise `FirstFrameReady` again.
  if (_playback && !_playback->IsAtStart()) _playback.emplace(_source);
}

Ref<AudioSource> VideoPlayer::GetAudioSource() const {
  return _audioSource ? _audioSource : Owner().GetComponent<AudioSource>();
}

void VideoPlayer::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("media", media);
  fields("autoOpen", autoOpen);
  fields("autoPlay", autoPlay);
  fields("loop", loop);
  fields("mute", mute);
  fields("fileHints", fileHints);
  fields("audioSource", _audioSource);
}

void VideoPlayer::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("Play", this, &VideoPlayer::Play);
  methods("Pause", this, &VideoPlayer::Pause);
  methods("Stop", this, &VideoPlayer::Stop);
  methods("Rewind", this, &VideoPlayer::Rewind);
}

void VideoPlayer::OnStart() {
  if (autoOpen && media && !IsMediaOpen()) OpenMedia(autoPlay ? AutoPlay::Yes : AutoPlay::No);
}

void VideoPlayer::OnUpdate() {
  if (!_playback) return;
  if (!Collect()) {
    CloseMedia();
    return OnEvent.Raise(VideoEvent::Error);
  }

  // Noted before `Show` can make the texture, so that the event comes once for each opening.
  const bool hadTexture = static_cast<bool>(_texture);
  if (_isPlaying) Advance();
  if (const Bitmap* picture = _playback->TakePicture()) Show(*picture);
  _playback->Refill();
  // Asked only while playing, so a video that rests at its end does not finish again with every
  // update.
  const bool hasFinished = _isPlaying && _playback->IsAtEnd();
  if (hasFinished) _isPlaying = false;

  // Last, because a handler may close the media or open another.
  if (_texture && !hadTexture) OnEvent.Raise(VideoEvent::FirstFrameReady);
  if (hasFinished) OnEvent.Raise(VideoEvent::FinishedPlaying);
}

bool VideoPlayer::Collect() {
  try {
    _playback->Collect();
    return true;
  } catch (const std::exception& error) {
    Log::Error(error.what());
    return false;
  }
}

void VideoPlayer::Advance() {
  // Called even when no source will take the sound, so that a video without one moves on too.
  const auto sound = _playback->Advance(AppWide<AudioOutput>().SamplesToPlay(), loop);
  const auto source = GetAudioSource();
  if (source && _playback->Info() && _playback->Info()->hasSound) source->Feed(sound, mute);
}

void VideoPlayer::Show(const Bitmap& picture) {
  _info = *_playback->Info();
  if (_texture) {
    // The same texture is refilled, so a presenter that has applied it need not do so again.
    _texture->SetPixels(picture);
  } else {
    _texture = Make<Texture>(picture);
  }
}

}  // namespace miravo
