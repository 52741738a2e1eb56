#pragma once

namespace miravo {

/// Lets templates name the AR experience's components.
void RegisterArComponents();

}  // namespace miravo
