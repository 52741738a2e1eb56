/*
 * Starts a video from its beginning and turns a picture upside down, each once on its own object's
 * wake or start.
 */
#include "lensview/preview/VideoHelpers.h"

#include "platform/core/base/Log.h"
#include "platform/media/video/VideoPlayer.h"

namespace miravo {

void PelkoVideoHelper::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("MediaPlayer", MediaPlayer);
}

void PelkoVideoHelper::OnWake() {
  if (!MediaPlayer) Log::Error("MediaPlayer component not found on this GameObject.");
}

void PelkoVideoHelper::OnStart() {
  if (!MediaPlayer) return;
  // Opening without autoplay leaves the start to the `Stop` and `Play` below, which also rewind
  // media already open.
  if (!MediaPlayer->IsMediaOpen()) MediaPlayer->OpenMedia(AutoPlay::No);
  MediaPlayer->Stop();
  MediaPlayer->Play();
}

void VideoHelper::OnWake() {
  Transform& transform = Owner().GetTransform();
  const Vec3 scale = transform.LocalScale();
  transform.SetLocalScale({scale.x, -scale.y, 0});
}

}  // namespace miravo
