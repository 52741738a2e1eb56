#pragma once

namespace miravo {

/// Lets templates name the tracking layer's components.
void RegisterTrackingComponents();

}  // namespace miravo
