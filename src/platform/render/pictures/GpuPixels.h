#pragma once

#include "platform/render/pictures/Bitmap.h"

namespace miravo {

// The GPU has its rows from the bottom up and its colours premultiplied; a bitmap has neither.

/// Writes the pixels to `out` in the same format, with no gaps between the rows.
void ToGpuLayout(PixelView pixels, uint8_t* out);

/// Fills the bitmap from pixels of four channels. A format without alpha gets them as on black.
void FromGpuLayout(const uint8_t* rgba, Bitmap& bitmap);
void FromGpuLayout(const float* rgba, Bitmap& bitmap);

}  // namespace miravo
