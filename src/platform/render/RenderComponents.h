#pragma once

namespace miravo {

/// Lets templates name cameras, lights, renderers and the like.
void RegisterRenderComponents();

}  // namespace miravo
