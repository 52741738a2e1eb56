#pragma once

#include <memory>
#include <string_view>

#include "platform/tracking/camera/ICameraSource.h"
#include "player/Options.h"

namespace miravo {

/// What `--camera` names by default: the rendered park, which the player builds itself (`Park`).
inline constexpr std::string_view kParkCamera = "park";

/// Whether `--camera` names a video device rather than a file.
bool IsVideoDevice(std::string_view source);

/// The camera that `--camera` names when it is not the park: a picture file (PNG or JPEG), a video
/// file, or a video device such as `/dev/video0`. The player starts it into the phone's camera
/// frames and stops it before the application ends. Throws an error that names the source when it
/// cannot be opened or read.
std::unique_ptr<tracking::ICameraSource> MakeCameraSource(const Options& options);

}  // namespace miravo
