/*
 * Hands the caller's thread count to OpenCV's own global setting.
 */
#include "platform/tracking/VisionThreads.h"

#include <opencv2/core/utility.hpp>

namespace miravo::tracking {

void LimitVisionThreads(int count) { cv::setNumThreads(count); }

}  // namespace miravo::tracking
