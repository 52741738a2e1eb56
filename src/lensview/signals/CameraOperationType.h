#pragma once

#include <cstdint>

namespace miravo {

/// What a tap on the selected lens does.
enum class CameraOperationType : int32_t {
  TAKE_PHOTO = 0,
  RECORD_VIDEO = 1,
};

}  // namespace miravo
