#pragma once

#include <chrono>
#include <semaphore>
#include <utility>

#include "foundation/async/SemaphoreSlim.h"
#include "platform/core/base/Log.h"
#include "platform/inject/Service.h"

namespace miravo {

using SystemSemaphore = std::counting_semaphore<>;

/// One wait on a semaphore. If it got in, it releases once: when it is disposed or destroyed.
class ISemaphoreScope : public IDisposable {
 public:
  /// False when the wait timed out, and after the release.
  virtual bool Entered() const = 0;
};

namespace detail {

template <class Semaphore, auto Release>
class BasicSemaphoreScope : public ISemaphoreScope {
 public:
  BasicSemaphoreScope(BasicSemaphoreScope&& other) noexcept
      : _semaphore(std::exchange(other._semaphore, nullptr)) {}
  ~BasicSemaphoreScope() override {
    LogFailureOf([this] { Dispose(); });
  }

  bool Entered() const final { return _semaphore != nullptr; }

  void Dispose() final {
    if (Semaphore* const entered = std::exchange(_semaphore, nullptr)) Release(*entered);
  }

 protected:
  BasicSemaphoreScope(Semaphore& semaphore, bool hasEntered)
      : _semaphore(hasEntered ? &semaphore : nullptr) {}

 private:
  Semaphore* _semaphore;
};

inline void ReleaseSystem(SystemSemaphore& semaphore) { semaphore.release(); }
inline void ReleaseSlim(SemaphoreSlim& semaphore) { semaphore.Release(); }

}  // namespace detail

class [[nodiscard]] SemaphoreScope final
    : public detail::BasicSemaphoreScope<SystemSemaphore, detail::ReleaseSystem> {
 public:
  explicit SemaphoreScope(SystemSemaphore& semaphore) : BasicSemaphoreScope(semaphore, true) {
    semaphore.acquire();
  }
  SemaphoreScope(SystemSemaphore& semaphore, Seconds timeout)
      : BasicSemaphoreScope(semaphore, semaphore.try_acquire_for(timeout)) {}
  SemaphoreScope(SystemSemaphore& semaphore, int milliseconds)
      : SemaphoreScope(semaphore, std::chrono::milliseconds(milliseconds)) {}
};

/// A cancelled wait throws `CanceledError`, and so makes no scope.
class [[nodiscard]] SemaphoreSlimScope final
    : public detail::BasicSemaphoreScope<SemaphoreSlim, detail::ReleaseSlim> {
 public:
  explicit SemaphoreSlimScope(SemaphoreSlim& semaphore, const std::stop_token& token = {})
      : BasicSemaphoreScope(semaphore, semaphore.Wait(std::nullopt, token)) {}
  SemaphoreSlimScope(SemaphoreSlim& semaphore, Seconds timeout, const std::stop_token& token = {})
      : BasicSemaphoreScope(semaphore, semaphore.Wait(timeout, token)) {}
  SemaphoreSlimScope(SemaphoreSlim& semaphore, int milliseconds, const std::stop_token& token = {})
      : SemaphoreSlimScope(semaphore, std::chrono::milliseconds(milliseconds), token) {}
};

/// Makes the scope that fits a semaphore. `wait` is what that scope's constructors take: perhaps a
/// timeout, and for a slim semaphore perhaps a token.
class SemasphoreScopeExtensions {
 public:
  static SemaphoreScope ScopeWait(SystemSemaphore& semaphore, const auto&... wait) {
    return SemaphoreScope(semaphore, wait...);
  }
  static SemaphoreSlimScope ScopeWait(SemaphoreSlim& semaphore, const auto&... wait) {
    return SemaphoreSlimScope(semaphore, wait...);
  }
};

}  // namespace miravo
