#pragma once

namespace miravo {

/// Lets scenes and templates name the shell's components: the start-up, the installers, the
/// lifecycle and sound components and the camera rig.
void RegisterShellComponents();

}  // namespace miravo
