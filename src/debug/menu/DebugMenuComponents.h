#pragma once

namespace miravo {

/// Lets templates name the debug menu's components, and those of its tabs.
void RegisterDebugMenuComponents();

}  // namespace miravo
