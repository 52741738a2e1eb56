#pragma once

namespace miravo {

/// Lets templates name this folder's components.
void RegisterMediaComponents();

}  // namespace miravo
