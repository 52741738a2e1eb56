#pragma once

#include <memory>
#include <string>

#include "platform/tracking/camera/ICameraSource.h"

namespace miravo {

/// The camera that `--camera SOURCE` names, when it is not the park: a video device (a path under
/// `/dev`, such as `/dev/video0`), a picture file (`.png`, `.jpg`, `.jpeg`) or a video file (any
/// other path). Opens it at once, and throws the source's error, which names it, when it cannot.
std::unique_ptr<tracking::ICameraSource> MakeCameraSource(const std::string& source);

}  // namespace miravo
