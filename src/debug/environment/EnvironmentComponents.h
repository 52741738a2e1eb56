#pragma once

namespace miravo {

/// Lets templates name the developer's start screen and its settings modal.
void RegisterEnvironmentComponents();

}  // namespace miravo
