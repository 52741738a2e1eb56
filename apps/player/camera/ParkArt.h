#pragma once

#include <cstdint>

#include "platform/render/pictures/Bitmap.h"

namespace miravo {

/// The park's pictures, drawn in code so that the park needs no files but the phone's own font for
/// the posters' lettering. The same seed always gives the same picture, which keeps headless runs
/// repeatable. The posters need a running application, for the font.
namespace ParkArt {

/// Stone slabs with joints, to be repeated across the plaza.
Bitmap Paving(uint32_t seed);
/// A house front four storeys high: plaster, windows and a shop front on the ground floor, and
/// where it glows at night (some windows and the shop), from black to white.
struct FacadePictures {
  Bitmap picture;
  Bitmap glow;
};
FacadePictures Facade(uint32_t seed);
/// The posters on the walls. Each is busy with shapes of many sizes and hard corners, so that a
/// camera can find and follow it, and no two look alike. `kPosterCount` of them.
constexpr int kPosterCount = 4;
Bitmap Poster(int index);

}  // namespace ParkArt
}  // namespace miravo
