#pragma once

namespace miravo::tracking {

/// Caps the threads that the vision library spreads one call over, for the whole process: 1 makes
/// each detection run on its caller's thread alone, as when timing it. Any thread may call it.
void LimitVisionThreads(int count);

}  // namespace miravo::tracking
