#pragma once

namespace miravo {

/// Lets scenes and templates name the content components.
void RegisterContentComponents();

}  // namespace miravo
