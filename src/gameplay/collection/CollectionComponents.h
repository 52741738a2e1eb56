#pragma once

namespace miravo {

/// Lets templates name the collectible screens, their badges, the sticker toast and the progress
/// label.
void RegisterCollectionComponents();

}  // namespace miravo
