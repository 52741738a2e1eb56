#pragma once

#include <memory>
#include <vector>

#include "platform/core/base/Log.h"
#include "platform/core/loop/AppWide.h"

namespace miravo {

/// One run of the module. It owns all that is app-wide, so that a host can destroy the module and
/// create it again, and every test starts clean. There is at most one at a time.
///
/// Its owner drives `AppWide<FrameLoop>()`, and destroys it between frames. That raises the loop's
/// `OnQuit`, waits for the workers, drops every routine and frees everything.
class Application {
 public:
  explicit Application(LogSink logSink = {});
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

 private:
  friend void* detail::FindSlot(size_t);
  friend void detail::FillSlot(size_t, const std::type_info&, std::shared_ptr<void>);

  std::vector<std::shared_ptr<void>> _slots;
  std::vector<size_t> _creationOrder;
};

}  // namespace miravo
