#pragma once

#include <cstdint>
#include <deque>

#include "platform/core/lifetime/Ref.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

/// One step of the patch update. A command ends with an error when its step fails, and never
/// retries.
class IUpdateCommand {
 public:
  virtual ~IUpdateCommand() = default;

  /// The command's share of the update's total: bytes for a download, otherwise a count of steps.
  /// Read once, before the first command runs.
  virtual int64_t Workload() = 0;
  virtual Task<> AsyncExecute() = 0;
  /// Called on a command that is still queued when the update is interrupted.
  virtual void Abort() = 0;
};

using UpdateCommandQueue = std::deque<Ref<IUpdateCommand>>;

}  // namespace miravo
