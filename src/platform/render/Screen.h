#pragma once

#include "platform/core/base/Math.h"
#include "platform/core/loop/AppWide.h"
#include "platform/core/tasks/Event.h"

namespace miravo {

enum class ScreenOrientation {
  Portrait = 1,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation,
};

/// The surface that the module is shown on: `AppWide<Screen>()`. It needs no GL.
///
/// The host says what the surface is like, and reads what the module asks of it. Places on it are
/// in pixels, with y up from the bottom left corner.
class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleepTimeout = -2;

  /// The size, safe area, density or orientation is another.
  Event<> OnChanged;

  /// Idle seconds before the display may dim, or one of the two constants.
  int sleepTimeout = kSystemSleepTimeout;
  /// Frames a second; -1 leaves the rate to the host.
  int targetFrameRate = -1;

  int Width() const { return _width; }
  int Height() const { return _height; }
  Vec2 Size() const { return {_width, _height}; }
  /// The part that no notch or system bar covers.
  Rect SafeArea() const { return _safeArea; }
  float Dpi() const { return _dpi; }
  ScreenOrientation Orientation() const { return _orientation; }

  /// Without a safe area, all of the screen is safe.
  void SetSize(int width, int height, std::optional<Rect> safeArea = {});
  void SetSafeArea(Rect safeArea) { SetSize(_width, _height, safeArea); }
  void SetDpi(float dpi);
  void SetOrientation(ScreenOrientation orientation);

 private:
  int _width = 540;
  int _height = 1170;
  Rect _safeArea = Rect::Between({}, Size());
  float _dpi = 220;
  ScreenOrientation _orientation = ScreenOrientation::Portrait;
};

}  // namespace miravo
