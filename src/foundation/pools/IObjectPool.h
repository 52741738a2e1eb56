#pragma once

#include "platform/core/lifetime/Ref.h"

namespace miravo {

/// Keeps idle objects for reuse, and hands out the one that has been idle longest. It has no record
/// of those that are out: it takes one that it never gave, and one returned twice is stored twice.
template <class T>
class IObjectPool {
 public:
  virtual ~IObjectPool() = default;

  /// The number of idle objects.
  virtual int Count() const = 0;
  /// Makes objects until `threshold` are idle.
  virtual void Prewarm(int threshold) = 0;

  /// An idle object, or else a new one. It is the caller's until it is returned.
  virtual Ref<T> Get() = 0;
  /// Ignores an empty reference.
  virtual void Return(Ref<T> obj) = 0;

  /// Unmakes up to `amount` idle objects, oldest first; all of them if it is negative.
  virtual void Clean(int amount = -1) = 0;

  /// Unmakes the oldest idle objects until no more than `threshold` are left.
  virtual void TrimExceeds(int threshold) {
    if (Count() > threshold) Clean(threshold < 0 ? -1 : Count() - threshold);
  }
};

}  // namespace miravo
