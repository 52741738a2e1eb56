#include "platform/core/loop/Workers.h"
#include "platform/render/HeadlessContext.h"
#include "platform/render/Renderer.h"
#include "player/display/Display.h"

namespace miravo {
namespace {

class HeadlessDisplay : public Display {
 public:
  void Attach() override { AppWide<Renderer>().SetDrawing(Drawing::OnDemand); }

  std::optional<Seconds> AwaitFrame() override {
    // However slow the machine, a worker's result then always arrives in the next frame.
    AppWide<Workers>().WaitUntilIdle();
    return Seconds(1.0 / 60);
  }

  void Present() override {}

 private:
  HeadlessContext _context;
};

}  // namespace

std::unique_ptr<Display> OpenHeadlessDisplay() { return std::make_unique<HeadlessDisplay>(); }

}  // namespace miravo
