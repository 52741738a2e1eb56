#pragma once

#include <string>

#include "platform/tracking/dataset/Dataset.h"

namespace miravo::tracking {

/// A picture that cannot be tracked. The message says why, for the author.
MIRAVO_ERROR(PlainPictureError, Error);

/// Makes an image target from one picture of any format: its features, seen straight on and from
/// tilted and scaled views, and the picture itself for aligning and following. `widthMetres` is
/// the printed width; the height follows from the picture's shape. Throws `PlainPictureError`
/// when the picture has too little texture, or texture in too small a part of it, to be found
/// again; `ArgumentOutOfRangeError` for a width that is not positive.
DatasetTarget MakeImageTarget(const CameraImage& picture, std::string name, double widthMetres);

}  // namespace miravo::tracking
