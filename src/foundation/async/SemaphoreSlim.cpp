/*
 * Counts free places under one mutex. Wait sleeps until the count is above zero and takes one;
 * Release gives one back and wakes the waiters.
 */
#include "foundation/async/SemaphoreSlim.h"

#include "platform/core/base/Errors.h"

namespace miravo {

SemaphoreSlim::SemaphoreSlim(int initialCount, int maxCount)
    : _count(initialCount), _maxCount(maxCount) {
  if (initialCount < 0 || initialCount > maxCount) {
    throw ArgumentOutOfRangeError("A semaphore's count is between 0 and its maximum.");
  }
}

int SemaphoreSlim::CurrentCount() const {
  const std::scoped_lock lock(_mutex);
  return _count;
}

bool SemaphoreSlim::Wait(std::optional<Seconds> timeout, const std::stop_token& token) {
  std::unique_lock lock(_mutex);
  const auto isFree = [this] { return _count > 0; };
  // A timeout of zero or less takes neither branch, so the call just tries once.
  if (!timeout) {
    _released.wait(lock, token, isFree);
  } else if (*timeout > Seconds::zero()) {
    _released.wait_for(lock, token, *timeout, isFree);
  }

  // Tested before the count, so a wait cancelled just as a place comes free leaves it to others.
  if (token.stop_requested()) throw CanceledError();
  if (!isFree()) return false;
  --_count;
  return true;
}

void SemaphoreSlim::Release() {
  const std::scoped_lock lock(_mutex);
  if (_count == _maxCount) throw InvalidOperationError("The semaphore is already at its maximum.");
  ++_count;
  // All, because the one that is woken may have been cancelled.
  _released.notify_all();
}

}  // namespace miravo
