#pragma once

#include <span>

#include "platform/core/base/Math.h"

namespace miravo {

/// Adds one source's sound to a mix without clicks: it glides from one gain to the next, and lets
/// a wave that is cut off sink to rest.
class Fader {
 public:
  /// The gain to glide to. After a silence, sound starts at it.
  void SetGain(float gain);

  /// Continues the sound. `mix` is at least as long as `sound`.
  void Add(std::span<const float> sound, std::span<float> mix);
  /// What comes next, if anything, does not continue the sound so far.
  void Cut();

  /// Adds what is left of the waves that were cut off.
  void AddTail(std::span<float> mix);
  bool HasTail() const { return _tail != Vec2(0); }

 private:
  float _gain = 0;
  float _wantedGain = 0;
  int _glideLeft = 0;
  bool _isSounding = false;
  Vec2 _last{0};
  Vec2 _tail{0};
};

}  // namespace miravo
