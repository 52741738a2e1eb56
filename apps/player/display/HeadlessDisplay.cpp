#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/loop/Workers.h"
#include "platform/render/HeadlessContext.h"
#include "platform/render/Renderer.h"
#include "player/display/Display.h"

namespace miravo {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr Seconds kFrame(1.0 / 60);

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(bool isRealTime) : _isRealTime(isRealTime) {}

  // Nobody watches, so the screen is drawn only when a tour reads it, in real time too.
  void Attach() override { AppWide<Renderer>().SetDrawing(Drawing::OnDemand); }

  std::optional<Seconds> AwaitFrame() override {
    // However slow the machine, a worker's result then always arrives in the next frame.
    AppWide<Workers>().WaitUntilIdle();
    if (_isRealTime) {
      // A frame that ran late is not made up for, as a display's next refresh is not.
      const auto now = SteadyClock::now();
      _due = std::max(_due + std::chrono::duration_cast<SteadyClock::duration>(kFrame), now);
      std::this_thread::sleep_until(_due);
    }
    return kFrame;
  }

  void Present() override {}

 private:
  HeadlessContext _context;
  bool _isRealTime;
  SteadyClock::time_point _due = SteadyClock::now();
};

}  // namespace

std::unique_ptr<Display> OpenHeadlessDisplay(bool isRealTime) {
  return std::make_unique<HeadlessDisplay>(isRealTime);
}

}  // namespace miravo
