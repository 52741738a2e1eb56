#pragma once

#include "platform/scene/Component.h"

namespace miravo {

class VideoPlayer;

/// Plays its player's video from the start when its object starts, opening the media first if
/// need be.
class PelkoVideoHelper : public Component {
 public:
  Ref<VideoPlayer> MediaPlayer;

  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;
  void OnStart() override;
};

/// Mirrors its object upside down, and flattens it, when it is made: for a video picture that
/// comes bottom row first.
class VideoHelper : public Component {
 protected:
  void OnWake() override;
};

}  // namespace miravo
