/*
 * Builds the pose's matrix, which rotates first and then moves.
 */
#include "platform/tracking/session/TargetPose.h"

namespace miravo {

Mat4 TargetPose::Matrix() const {
  return glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
}

}  // namespace miravo
