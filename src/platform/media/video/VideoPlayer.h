#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/tasks/Event.h"
#include "platform/media/audio/AudioSource.h"
#include "platform/media/video/MediaReference.h"
#include "platform/media/video/Playback.h"
#include "platform/render/pictures/Texture.h"

namespace miravo {

enum class VideoEvent {
  /// From here on there are a texture, a size and a duration.
  FirstFrameReady,
  /// Never while looping.
  FinishedPlaying,
  /// The video is missing or damaged. That has been logged, and the media is closed.
  Error,
};

enum class AutoPlay { No, Yes };

/// Plays a video into a texture, by the frame clock. A `VideoPresenter` shows it.
///
/// Workers do the opening and decoding, but no caller has to wait for them: the media counts as
/// open at once, and every control works from then on. A player that is disabled holds its place.
class VideoPlayer : public Component {
 public:
  /// What `OpenMedia` opens unless it is given something else.
  Ref<MediaReference> media;
  /// Whether `media` is opened when the component starts, and whether it then plays.
  bool autoOpen = true;
  bool autoPlay = true;
  bool loop = false;
  bool mute = false;
  /// For a file that is opened by its path.
  MediaHints fileHints;

  /// Raised in the player's update, never from one of its methods.
  Event<VideoEvent> OnEvent;

  /// Each closes what was open. Throws `EmptyReferenceError` when there is no reference.
  void OpenMedia(AutoPlay play);
  void OpenMedia(Ref<MediaReference> reference, AutoPlay play);
  void OpenMedia(const std::filesystem::path& file, AutoPlay play);
  void CloseMedia();
  bool IsMediaOpen() const { return _playback.has_value(); }

  /// Goes on, or starts again if the video has finished. These do nothing while no media is open.
  void Play();
  void Pause() { _isPlaying = false; }
  /// Pauses and rewinds.
  void Stop();
  /// A video that is playing plays on from its start.
  void Rewind();
  bool IsPlaying() const { return _isPlaying; }

  Seconds Time() const { return _playback ? _playback->Time() : Seconds(0); }
  /// All zero until the first frame is ready.
  const VideoInfo& Info() const { return _info; }
  const MediaHints& Hints() const { return _hints; }

  /// The current frame, whole however it is packed. It is the same texture from the first frame
  /// until the media is closed, and empty otherwise.
  const Ref<Texture>& GetTexture() const { return _texture; }
  /// Frames are turned upright as they are decoded.
  bool RequiresVerticalFlip() const { return false; }

  /// Where the sound goes: the field "audioSource", or else the source on the own object. Without
  /// either the video is silent.
  Ref<AudioSource> GetAudioSource() const;

  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override { CloseMedia(); }

 private:
  void Open(MediaSource source, MediaHints hints, AutoPlay play);
  /// False if the video has turned out to be unusable.
  bool Collect();
  void Advance();
  void Show(const Bitmap& picture);

  Ref<AudioSource> _audioSource;
  MediaSource _source;
  MediaHints _hints;
  VideoInfo _info;
  std::optional<Playback> _playback;
  Ref<Texture> _texture;
  bool _isPlaying = false;
};

}  // namespace miravo
