/*
 * Builds both gallery file names around one local-time stamp, so a photo taken at 14:05:09 gets a
 * name ending in "-140509.png".
 */
#include "lensview/preview/PreviewFileNames.h"

#include "platform/core/base/DateTime.h"
#include "platform/core/loop/AppWide.h"
#include "platform/core/loop/Clock.h"

namespace miravo {
namespace {

std::string Stamp() { return FormatDateTime(AppWide<Clock>().LocalNow(), "yyyy-MM-dd-HHmmss"); }

}  // namespace

std::string NewPhotoFileName() { return "screen_shot_" + Stamp() + ".png"; }
std::string NewVideoFileName() { return "video_" + Stamp() + ".mp4"; }

}  // namespace miravo
