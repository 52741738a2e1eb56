#pragma once

#include <cstdint>

namespace miravo {

/// What a tracking target is, as its definition names it.
enum class TargetType : int32_t {
  ModelTarget = 0,
  AreaTarget = 1,
  ImageTarget = 2,
  MultiTarget = 3,
};

}  // namespace miravo
