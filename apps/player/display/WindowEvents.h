#pragma once

#include <utility>

#include "platform/core/base/Math.h"

union SDL_Event;
struct SDL_Window;

namespace miravo {

/// How far the mouse has moved with its right button held, in window pixels to the right and up,
/// since someone last took it: `AppWide<MouseLook>()`. The person in the park looks round by it.
struct MouseLook {
  Vec2 pixels{0};

  Vec2 Take() { return std::exchange(pixels, Vec2(0)); }
};

/// Tells the application what a phone would: the left mouse button is a finger, keys are keys, and
/// a minimised window is an app in the background. The right button looks round, as a visitor
/// turns the phone.
void ReportWindowEvent(const SDL_Event& event, SDL_Window& window);

}  // namespace miravo
