#pragma once

namespace miravo {

/// Lets templates name the landing screen.
void RegisterLandingComponents();

}  // namespace miravo
