/*
 * Adds the motion components to the app-wide registry, which has to happen before a file that
 * names them is read.
 */
#include "platform/motion/MotionComponents.h"

#include "platform/motion/animator/Animator.h"
#include "platform/motion/timeline/TimelineDirector.h"
#include "platform/motion/tweens/TweenAnimation.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterMotionComponents() {
  AppWide<ComponentRegistry>().Add<Animator, TimelineDirector, TweenAnimation>();
}

}  // namespace miravo
