#pragma once

namespace miravo {

/// Lets templates name the components of the debug menu's tabs.
void RegisterDebugTabComponents();

}  // namespace miravo
