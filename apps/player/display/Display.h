#pragma once

#include <memory>
#include <optional>

#include "platform/core/base/DateTime.h"
#include "player/Options.h"
#include "player/phone/SimulatedPhone.h"

namespace miravo {

/// Where the frames go and what paces them. Its GL context is current for as long as it lives.
class Display {
 public:
  virtual ~Display() = default;

  /// Called once, when the application and its renderer exist.
  virtual void Attach() = 0;

  /// Waits until the next frame is due and reports what the person did meanwhile. Gives the time
  /// since the last frame, or none once the person has closed the display.
  virtual std::optional<Seconds> AwaitFrame() = 0;
  virtual void Present() = 0;

  /// Asks the person at the display to answer a permission dialog of the phone; none where nobody
  /// is there to ask.
  virtual decltype(PermissionTable::prompt) PermissionPrompt() { return {}; }
};

// Both throw an error that says what is missing.

/// A window, with the mouse as a finger and with sound.
std::unique_ptr<Display> OpenWindow(PixelSize screenSize);
/// No window, and runs that are the same every time. In real time frames come sixty a second by
/// the wall clock instead of as fast as they run; their steps stay 1/60 s.
std::unique_ptr<Display> OpenHeadlessDisplay(bool isRealTime = false);

}  // namespace miravo
