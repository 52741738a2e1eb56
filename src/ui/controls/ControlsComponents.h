#pragma once

namespace miravo {

/// Lets templates name the sprite button, the clickable slider, the transition button, the
/// hyperlink text, the layout helpers and the material proxy.
void RegisterControlsComponents();

}  // namespace miravo
