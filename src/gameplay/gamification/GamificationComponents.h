#pragma once

namespace miravo {

/// Lets templates name the touch presets and game setups of the touch game.
void RegisterGamificationComponents();

}  // namespace miravo
