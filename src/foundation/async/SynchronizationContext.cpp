/*
 * Keeps one weak context pointer per thread, and supplies the main thread's context, which posts
 * to the frame loop.
 */
#include "foundation/async/SynchronizationContext.h"

#include "platform/core/loop/FrameLoop.h"

namespace miravo {
namespace {

thread_local std::weak_ptr<SynchronizationContext> currentContext;

class MainLoopContext : public SynchronizationContext,
                        public std::enable_shared_from_this<MainLoopContext> {
 public:
  void Post(std::function<void()> work) override { _loop.Post(std::move(work)); }

 private:
  FrameLoop& _loop = AppWide<FrameLoop>();
};

}  // namespace

std::shared_ptr<SynchronizationContext> SynchronizationContext::Current() {
  return currentContext.lock();
}

void SynchronizationContext::SetCurrent(std::weak_ptr<SynchronizationContext> context) {
  currentContext = std::move(context);
}

void MainLoopSyncContextEnabler::Initialize() {
  // Sets the calling thread's pointer, so it must run on the main thread. The weak pointer is
  // empty unless a shared_ptr owns the context.
  SynchronizationContext::SetCurrent(AppWide<MainLoopContext>().weak_from_this());
}

}  // namespace miravo
