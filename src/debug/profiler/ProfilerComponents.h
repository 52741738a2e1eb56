#pragma once

namespace miravo {

/// Lets templates name the profiler, the hidden button and the debug overlays.
void RegisterProfilerComponents();

}  // namespace miravo
