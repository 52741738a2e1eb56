#pragma once

namespace miravo {

/// Lets templates name the landing screen and the screens that it leads to before the AR view:
/// the introduction pages, the permission page with its half sheet, and the book collection.
void RegisterLandingComponents();

}  // namespace miravo
