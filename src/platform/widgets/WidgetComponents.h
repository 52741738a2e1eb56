#pragma once

namespace miravo {

/// Lets templates name the widgets, the layouts and the gestures.
void RegisterWidgetComponents();

}  // namespace miravo
