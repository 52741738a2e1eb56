#pragma once

#include <cstdint>
#include <span>

#include "platform/core/lifetime/Object.h"

namespace miravo {

/// Plays what the mixer mixes. With no sound device it says so once and stays silent.
class Speaker : public Object {
 public:
  Speaker();
  ~Speaker() override;

 private:
  void Play(std::span<const float> sound) const;

  uint32_t _device = 0;
};

}  // namespace miravo
