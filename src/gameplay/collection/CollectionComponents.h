#pragma once

namespace miravo {

/// Lets templates name the collectible screens, their badges, the sticker toast, the progress
/// label and the demo scene's back button.
void RegisterCollectionComponents();

}  // namespace miravo
