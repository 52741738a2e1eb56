#pragma once

namespace miravo {

/// Lets scenes and templates name the components of the panel stack, the toasts, the error panel
/// and the localisation widgets.
void RegisterUiComponents();

}  // namespace miravo
