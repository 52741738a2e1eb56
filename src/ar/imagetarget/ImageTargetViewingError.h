#pragma once

namespace miravo {

/// How well the visitor frames the tracked image: the distance test wins over the angle test.
enum class ImageTargetViewingError {
  DistanceTooShort = 0,
  AngleTooWide = 1,
  None = 2,
};

}  // namespace miravo
