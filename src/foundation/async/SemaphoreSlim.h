#pragma once

#include <climits>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>

#include "platform/core/base/DateTime.h"

namespace miravo {

/// A counting semaphore whose waits can be cancelled. They block the thread, which is why they take
/// a `std::stop_token`: another thread can trigger that, unlike a `CancellationToken`.
class SemaphoreSlim {
 public:
  explicit SemaphoreSlim(int initialCount, int maxCount = INT_MAX);

  int CurrentCount() const;

  /// Whether it was entered in time; no timeout means for ever. A cancelled wait throws
  /// `CanceledError` and takes nothing.
  bool Wait(std::optional<Seconds> timeout = std::nullopt, const std::stop_token& token = {});

  /// Throws `InvalidOperationError` when the count is at its maximum.
  void Release();

 private:
  mutable std::mutex _mutex;
  std::condition_variable_any _released;
  int _count;
  int _maxCount;
};

}  // namespace miravo
