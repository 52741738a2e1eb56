#pragma once

union SDL_Event;
struct SDL_Window;

namespace miravo {

/// Tells the application what a phone would: the left mouse button is a finger, keys are keys, and
/// a minimised window is an app in the background.
void ReportWindowEvent(const SDL_Event& event, SDL_Window& window);

}  // namespace miravo
