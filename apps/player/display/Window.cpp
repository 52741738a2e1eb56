/*
 * Shows the application in an SDL window and paces its frames. Each `AwaitFrame` sleeps until
 * shortly before the next frame is due, passes the waiting events to `ReportWindowEvent` and
 * measures the time since the last frame; `Present` then draws and swaps. SDL, the window and the
 * GL context are owned by members whose order matters.
 */
#include <SDL.h>

#include <thread>

#include "platform/render/Renderer.h"
#include "player/display/Display.h"
#include "player/display/Speaker.h"
#include "player/display/WindowEvents.h"

namespace miravo {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Holds SDL for as long as the window lives. When the constructor throws, the destructor doesn't
// run, so the failing path calls `SDL_Quit` itself, after copying the error text that quitting may
// discard.
struct SdlVideo {
  SdlVideo() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Left to itself, SDL would fall back on a driver that shows nothing.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return;
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw GraphicsError(Format("There is no display for a window ({0}). Use --headless.", reason));
  }
  ~SdlVideo() { SDL_Quit(); }
};

// Passes a created SDL object through, or turns null into an error, so that the initialisers of
// `Window` stop at the first failure.
template <class T>
T* OrThrow(T* created) {
  if (created) return created;
  throw GraphicsError(
      Format("A window with OpenGL ES 3 cannot be opened ({0}). Install the packages libegl1, "
             "libgles2, libegl-mesa0 and libgl1-mesa-dri.",
             SDL_GetError()));
}

SDL_Window* CreateWindow(PixelSize screenSize) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }

  // A phone has more rows than many desktops: it keeps its pixels and is shown smaller.
  Vec2 size(screenSize.width, screenSize.height);
  if (SDL_Rect desktop; SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
    // The factor is at most 1, so a small screen is never enlarged. A 1080 x 2400 screen on a
    // usable area of 1920 x 1040 is limited by its height: 1040 * 0.92 / 2400 is about 0.399,
    // giving a window of 431 x 957.
    const Vec2 room = Vec2(desktop.w, desktop.h) * 0.92f / size;
    size = glm::round(size * std::min({1.0f, room.x, room.y}));
  }
  return SDL_CreateWindow("Miravo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          static_cast<int>(size.x), static_cast<int>(size.y),
                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

class Window : public Display {
 public:
  explicit Window(PixelSize screenSize)
      : _window(OrThrow(CreateWindow(screenSize)), &SDL_DestroyWindow),
        _context(OrThrow(SDL_GL_CreateContext(_window.get())), &SDL_GL_DeleteContext) {
    SDL_GL_SetSwapInterval(1);
  }

  void Attach() override {
    AppWide<Speaker>();
    // Counting starts here, so the first frame's time leaves out what ran between opening the
    // window and attaching.
    _lastFrame = SteadyClock::now();
  }

  std::optional<Seconds> AwaitFrame() override {
    // A little short of the period, so that a display of the same rate sets the pace.
    const int wanted = AppWide<Screen>().targetFrameRate;
    // For 60 frames a second this waits 16.2 of the 16.7 ms and leaves the rest to the buffer
    // swap. A rate of zero or less counts as 60.
    std::this_thread::sleep_until(_lastFrame + Seconds(0.97 / (wanted > 0 ? wanted : 60)));

    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (event.type == SDL_QUIT) return std::nullopt;
      ReportWindowEvent(event, *_window);
    }
    const auto now = SteadyClock::now();
    return now - std::exchange(_lastFrame, now);
  }

  decltype(PermissionTable::prompt) PermissionPrompt() override {
    // The returned function keeps `this`, so it must not be called once the window is gone.
    return [this](const std::string& name) { return AskForPermission(name); };
  }

  void Present() override {
    PixelSize size;
    // The drawable's size is in pixels, which on a high-DPI display can exceed the window size
    // that mouse positions use.
    SDL_GL_GetDrawableSize(_window.get(), &size.width, &size.height);
    AppWide<Renderer>().Present(size.width, size.height);
    SDL_GL_SwapWindow(_window.get());
  }

 private:
  /// The phone's own dialog, over the window: the app stops until the person answers, as it does
  /// on a phone. Closing the dialog dismisses it.
  VisitorAnswer AskForPermission(const std::string& name) const {
    const SDL_MessageBoxButtonData buttons[] = {
        {0, static_cast<int>(VisitorAnswer::DenyAlways), "Don't allow, don't ask again"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(VisitorAnswer::Deny),
         "Don't allow"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(VisitorAnswer::Allow), "Allow"},
    };
    const std::string message = "Allow the app to use the " + name + "?";
    const SDL_MessageBoxData dialog = {
        SDL_MESSAGEBOX_INFORMATION,           _window.get(), "The phone asks", message.c_str(),
        static_cast<int>(std::size(buttons)), buttons,       nullptr};
    int chosen = -1;
    // The buttons' ids are the answers' own values, so the id converts straight back. It stays
    // below zero when the dialog closes without a button.
    if (SDL_ShowMessageBox(&dialog, &chosen) != 0 || chosen < 0) return VisitorAnswer::Dismiss;
    return static_cast<VisitorAnswer>(chosen);
  }

  // Members are built in this order and destroyed in reverse: the context needs the window, the
  // window needs SDL, and `SDL_Quit` must come last.
  SdlVideo _video;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> _window;
  std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> _context;
  SteadyClock::time_point _lastFrame;
};

}  // namespace

std::unique_ptr<Display> OpenWindow(PixelSize screenSize) {
  return std::make_unique<Window>(screenSize);
}

}  // namespace miravo
