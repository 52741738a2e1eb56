#pragma once

namespace miravo {

/// Lets templates name the components of conditions, event actions and collectibles.
void RegisterGameplayComponents();

}  // namespace miravo
