/*
 * Translates SDL events into the application's input, pause state and mouse look. Left-button
 * events become touches of finger 0, mapped from the window to the phone's screen by
 * `ReportMouse`; key codes go through `ToKey`, and those it doesn't know are dropped. Right-button
 * movement only adds up in `MouseLook` until someone takes it.
 */
#include "player/display/WindowEvents.h"

#include <SDL.h>

#include "platform/core/loop/FrameLoop.h"
#include "platform/render/Renderer.h"
#include "platform/widgets/input/Input.h"

namespace miravo {
namespace {

constexpr std::pair<SDL_Keycode, Key> kNamedKeys[] = {
    {SDLK_SPACE, Key::Space},   {SDLK_MINUS, Key::Minus},    {SDLK_EQUALS, Key::Equals},
    {SDLK_COMMA, Key::Comma},   {SDLK_PERIOD, Key::Period},  {SDLK_SLASH, Key::Slash},
    {SDLK_ESCAPE, Key::Escape}, {SDLK_DELETE, Key::Delete},  {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter}, {SDLK_TAB, Key::Tab},
    {SDLK_LSHIFT, Key::Shift},  {SDLK_RSHIFT, Key::Shift},   {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control}, {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},      {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
};

std::optional<Key> ToKey(SDL_Keycode code) {
  // Counts on `Key` listing its letters and digits in SDL's order, without gaps: `SDLK_c` becomes
  // `Key::A` plus 2.
  const auto after = [](Key first, int steps) { return Key{static_cast<int>(first) + steps}; };
  if (code >= SDLK_a && code <= SDLK_z) return after(Key::A, code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return after(Key::Digit0, code - SDLK_0);
  for (const auto& [named, key] : kNamedKeys) {
    if (named == code) return key;
  }
  return std::nullopt;
}

void ReportMouse(TouchPhase phase, int x, int y, SDL_Window& window) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(&window, &width, &height);
  const Rect shown = Renderer::PresentedArea(width, height);
  // SDL counts rows from the top, touches from the bottom. The half moves to the pixel's centre:
  // in a window 800 high, row 0 becomes 799.5.
  const Vec2 inWindow = Vec2(x, height - 1 - y) + 0.5f;
  AppWide<Input>().Touch(0, phase,
                         (inWindow - shown.Min()) / shown.Size() * AppWide<Screen>().Size());
}

}  // namespace

void ReportWindowEvent(const SDL_Event& event, SDL_Window& window) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        const auto phase =
            event.button.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended;
        ReportMouse(phase, event.button.x, event.button.y, window);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.state & SDL_BUTTON_LMASK) {
        ReportMouse(TouchPhase::Moved, event.motion.x, event.motion.y, window);
      }
      if (event.motion.state & SDL_BUTTON_RMASK) {
        // Added rather than assigned, since several movements can arrive between two frames. SDL's
        // y grows downwards, hence the minus.
        AppWide<MouseLook>().pixels += Vec2(event.motion.xrel, -event.motion.yrel);
      }
      break;
    case SDL_KEYDOWN:
      if (const auto key = ToKey(event.key.keysym.sym)) AppWide<Input>().KeyDown(*key);
      break;
    case SDL_KEYUP:
      if (const auto key = ToKey(event.key.keysym.sym)) AppWide<Input>().KeyUp(*key);
      break;
    case SDL_TEXTINPUT:
      // Typed text arrives apart from key presses, with the keyboard layout and Shift already
      // applied.
      AppWide<Input>().TypeText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) AppWide<FrameLoop>().SetPaused(true);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) AppWide<FrameLoop>().SetPaused(false);
      break;
    default:
      break;
  }
}

}  // namespace miravo
