#pragma once

namespace miravo {

/// Lets files name `Animator`, `TimelineDirector` and `TweenAnimation`.
void RegisterMotionComponents();

}  // namespace miravo
